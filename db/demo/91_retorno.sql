-- Demo plant: returns of raw material on line 1, order 1091 of production
-- table 191 (programmed two days ago, still in production). Boxes of
-- PONTA DE AGULHA BOVINA (product 3, labelled with the template layout 91,
-- one label per box, bind :ID_LOTE_ENTRADA, at 203, 300 and 600 dpi) weighed into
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

INSERT INTO zelta_ven.layout_exp (id_layout_exp, codigo_empresa, descricao_etiqueta, etiqueta_ativa, novo_layout, sql,
                                  layout_etiqueta, layout_etiqueta_300dpi, layout_etiqueta_600dpi) VALUES
 (91, 1, 'ETIQUETA RETORNO DESOSSA', 1, 1,
  'SELECT /*ETQ ZPL 91*/ L.NUMERO_CAIXA, P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO,
       TO_CHAR(L.PESO, ''FM999990.000'') PESO, L.QUANTIDADE, L.DATA_PRODUCAO, L.DATA_VALIDADE, L.CODIGO_SIF
  FROM ZELTA_PCP.LOTE_ENTRADA L
  JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
 WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA',
  '^XA^CI28^PW812^LL406'
  '^FO40,30^A0N,40,40^FH^FD<<DESCRICAO_PRODUTO>>^FS'
  '^FO40,80^A0N,28,28^FDRETORNO  Produto: <<CODIGO_PRODUTO>>  Pecas: <<QUANTIDADE>>^FS'
  '^FO40,120^A0N,30,30^FDPESO: <<PESO>> KG^FS'
  '^FO40,160^A0N,28,28^FDProducao: <<DATA_PRODUCAO>>  Validade: <<DATA_VALIDADE>>^FS'
  '^FO40,200^A0N,28,28^FDSIF <<CODIGO_SIF>>^FS'
  '^FO40,250^BY2^BCN,80,Y,N,N^FD<<NUMERO_CAIXA>>^FS'
  '^XZ',
  '^XA^CI28^PW1218^LL609'
  '^FO60,45^A0N,60,60^FH^FD<<DESCRICAO_PRODUTO>>^FS'
  '^FO60,120^A0N,42,42^FDRETORNO  Produto: <<CODIGO_PRODUTO>>  Pecas: <<QUANTIDADE>>^FS'
  '^FO60,180^A0N,45,45^FDPESO: <<PESO>> KG^FS'
  '^FO60,240^A0N,42,42^FDProducao: <<DATA_PRODUCAO>>  Validade: <<DATA_VALIDADE>>^FS'
  '^FO60,300^A0N,42,42^FDSIF <<CODIGO_SIF>>^FS'
  '^FO60,375^BY3^BCN,120,Y,N,N^FD<<NUMERO_CAIXA>>^FS'
  '^XZ',
  '^XA^CI28^PW2436^LL1218'
  '^FO120,90^A0N,120,120^FH^FD<<DESCRICAO_PRODUTO>>^FS'
  '^FO120,240^A0N,84,84^FDRETORNO  Produto: <<CODIGO_PRODUTO>>  Pecas: <<QUANTIDADE>>^FS'
  '^FO120,360^A0N,90,90^FDPESO: <<PESO>> KG^FS'
  '^FO120,480^A0N,84,84^FDProducao: <<DATA_PRODUCAO>>  Validade: <<DATA_VALIDADE>>^FS'
  '^FO120,600^A0N,84,84^FDSIF <<CODIGO_SIF>>^FS'
  '^FO120,750^BY6^BCN,240,Y,N,N^FD<<NUMERO_CAIXA>>^FS'
  '^XZ');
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
