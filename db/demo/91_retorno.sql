-- Demo plant: returns of raw material on line 1, order 1091 of production
-- table 191 (programmed two days ago, still in production). Boxes of
-- PONTA DE AGULHA BOVINA (product 3, labelled with layout 91) weighed into
-- the order, read back at the return window:
--
--   0000910001   25.000 kg weighed, nothing returned yet
--   0000910002   25.000 kg weighed, 18.000 kg returned already (box 0000910003, in stock: the newest return)
--   0000910004   30.000 kg weighed, 5.000 kg returned (box 0000910005, shipped since)
--
-- Reasons for second copies: 1 to 3.

INSERT INTO zelta_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, codigo_empresa, descricao, data_programacao, id_familia,
                                  operacao, origem, prioridade, lote_abate_etiqueta, id_turno, data_encerramento,
                                  usuario_criacao, data_criacao) VALUES
 (191, 1, 1, 'DESOSSA PONTA DE AGULHA - RETORNOS', CURRENT_DATE - 2, 3, 'D', 'P', 9, 0, NULL, NULL, 'SUPERVISOR',
  CURRENT_DATE - 3);
INSERT INTO zelta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio, data_fim, acao, motivo, usuario) VALUES
 (191, 'A', CURRENT_DATE - 2 + TIME '05:00', NULL, NULL, 'Início da produção', 'SUPERVISOR');
INSERT INTO zelta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, sequencial_produto, id_procedencia,
                                      id_parametro_lote, id_processo, data, data_abate, quantidade, codigo_unidade_medida,
                                      situacao, placa, observacao_ordem_producao) VALUES
 (1091, 191, 1, 3, 2, 1, NULL, CURRENT_DATE - 2, CURRENT_DATE - 3, 500, 'KG', 'P', 'ABC1D23', NULL);

INSERT INTO zelta_pcp.motivo_segunda_via (id_motivo_segunda_via, descricao) VALUES
 (1, 'ETIQUETA DANIFICADA'),
 (2, 'ETIQUETA ILEGÍVEL'),
 (3, 'FALHA NA IMPRESSORA');

INSERT INTO zelta_ven.layout_exp (id_layout_exp, codigo_empresa, descricao_etiqueta, etiqueta_ativa, layout) VALUES
 (91, 1, 'ETIQUETA RETORNO DESOSSA', 1,
  '^XA^CI28^FO40,30^A0N,40,40^FD{DESCRICAO_PRODUTO}^FS^FO40,90^A0N,30,30^FDPESO: {PESO} KG^FS'
  '^FO40,140^BCN,80,Y,N,N^FD{NUMERO_CAIXA}^FS^XZ');
INSERT INTO zelta_mat.material (codigo_material, sequencial_produto, id_layout_exp) VALUES (91, 3, 91);
UPDATE zelta_ven.produto SET imprimir_etiqueta_producao = 1 WHERE sequencial_produto = 3;

INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, quantidade,
                                    tipo_movimento, especie_movimento, data_validade, codigo_almoxarifado,
                                    id_endereco_almoxarifado, id_parametro_lote, id_linha_producao, cancelado,
                                    expedido, quarteio, desossa, codigo_sif, id_tabela_pcp, usuario)
SELECT nextval('zelta_pcp.sq_lote_entrada'), b.numero, CURRENT_DATE - 2, 3, b.peso, 1, 1, 'PRD', CURRENT_DATE + 5, 10,
       1, 1, 1, b.cancelado, b.expedido, b.retorno, b.retorno, '1234', CASE WHEN b.retorno = 1 THEN 191 END,
       'SUPERVISOR'
  FROM (VALUES
        ('0000910001', 25.000, 1, 0, 0),
        ('0000910002', 25.000, 1, 0, 0),
        ('0000910003', 18.000, 0, 0, 1),
        ('0000910004', 30.000, 1, 0, 0),
        ('0000910005',  5.000, 0, 1, 1))
       AS b (numero, peso, cancelado, expedido, retorno);

-- The three boxes read went into order 1091.
INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, quantidade, sequencial_produto,
                                       id_parametro_lote, data_movimento, usuario, nome_terminal, forma_entrada,
                                       id_lote_entrada)
SELECT nextval('zelta_pec.sq_pesagem_desossa'), 1091, n.base + b.i, l.peso, 1, 3, 1, CURRENT_DATE - 2 + TIME '10:48',
       'OPERADOR', :'estacao', 'L', l.id_lote_entrada
  FROM (VALUES ('0000910001', 1), ('0000910002', 2), ('0000910004', 3)) AS b (numero, i)
  JOIN zelta_pcp.lote_entrada l ON l.numero_caixa = b.numero
 CROSS JOIN (SELECT COALESCE(max(numero), 0) AS base FROM zelta_pec.pesagem_desossa WHERE id_ordem_producao = 1091) n;

-- The older return (box shipped since) first, the newest after it.
INSERT INTO zelta_pec.entrada_desossa_retorno (id_entrada_desossa_retorno, id_ordem_producao, id_lote_entrada_lido,
                                               peso_retorno, qtde_pecas_retorno, id_lote_entrada_retorno, usuario,
                                               data_retorno)
SELECT nextval('zelta_pec.sq_entrada_desossa_retorno'), 1091, lido.id_lote_entrada, 5.000, 1, novo.id_lote_entrada,
       'OPERADOR', pg_temp.hoje(0.50)
  FROM zelta_pcp.lote_entrada lido, zelta_pcp.lote_entrada novo
 WHERE lido.numero_caixa = '0000910004' AND novo.numero_caixa = '0000910005';
INSERT INTO zelta_pec.entrada_desossa_retorno (id_entrada_desossa_retorno, id_ordem_producao, id_lote_entrada_lido,
                                               peso_retorno, qtde_pecas_retorno, id_lote_entrada_retorno, usuario,
                                               data_retorno)
SELECT nextval('zelta_pec.sq_entrada_desossa_retorno'), 1091, lido.id_lote_entrada, 18.000, 1, novo.id_lote_entrada,
       'OPERADOR', pg_temp.hoje(0.55)
  FROM zelta_pcp.lote_entrada lido, zelta_pcp.lote_entrada novo
 WHERE lido.numero_caixa = '0000910002' AND novo.numero_caixa = '0000910003';
