-- Demo plant: raw material in stock for line 2 (order 201, items 2001
-- TRASEIRO BOVINO ESPECIAL and 2002 DIANTEIRO BOVINO), read by the simulated
-- barcode reader. Box labels carry the box number alone, ten digits.
--
--   0000100001, 0000100002, 0000100013 .. 0000100020   valid, one piece (TRASEIRO)
--   0000100003   two pieces, 120.455 kg              0000100004  three pieces, 150.000 kg
--   0000100005   five pieces (more than a hook rack takes)
--   0000100006   expired yesterday (line 2 blocks expired raw material)
--   0000100007   blocked by quality, with its history
--   0000100008   in the returns warehouse             0000100009  0 kg
--   0000100010   a return still open                  0000100011  already weighed
--   0000100012   DIANTEIRO: the reader picks order item 2002 by itself

INSERT INTO zelta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, descricao, campo_chave) VALUES
 (1, 'ETIQUETA DE CAIXA - 10 DÍGITOS', 10),
 (2, 'ETIQUETA DE CAIXA COM FÁBRICA - 13 DÍGITOS', 13);
INSERT INTO zelta_pcp.item_parametro_codigo_barras (id_parametro_codigo_barras, coluna_relacionada, posicao, qtd_digitos) VALUES
 (1, 'NUMERO_CAIXA', 1, 10),
 (2, 'NUMERO_CAIXA', 1, 10),
 (2, 'CODIGO_FABRICA', 11, 3);

UPDATE zelta_pcp.linha_producao SET bloqueia_materia_prima_vencida = 1 WHERE id_linha_producao = 2;
-- Quarters are counted by the piece: a box's quantity is its pieces.
UPDATE zelta_ven.produto SET apuracao_quantidade_expedida = 1 WHERE codigo_produto IN (1001, 1002);

INSERT INTO zelta_pcp.setor_industria (codigo_setor, descricao) VALUES
 (3, 'CONTROLE DE QUALIDADE'), (5, 'SIF');
INSERT INTO zelta_pcp.motivo_bloqueio (codigo_motivo_bloqueio, descricao) VALUES
 (12, 'TEMPERATURA ACIMA DO LIMITE'), (14, 'AMOSTRA EM ANÁLISE');

INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, quantidade,
                                    tipo_movimento, especie_movimento, data_validade, codigo_almoxarifado,
                                    id_endereco_almoxarifado, id_parametro_lote, id_linha_producao, liberado,
                                    bloqueado, codigo_sif, usuario)
SELECT b.id, b.numero, CURRENT_DATE - 2, b.produto, b.peso, b.pecas, 1, b.especie,
       CURRENT_DATE + b.validade, b.almoxarifado, CASE WHEN b.almoxarifado = 10 THEN 2 END, 1, 1, b.liberado,
       b.bloqueado, '1234', 'SUPERVISOR'
  FROM (VALUES
        (100001, '0000100001', 1,  61.250, 1, 'PRD', 5,  10, 1, 0),
        (100002, '0000100002', 1,  57.800, 1, 'PRD', 5,  10, 1, 0),
        (100003, '0000100003', 1, 120.455, 2, 'PRD', 5,  10, 1, 0),
        (100004, '0000100004', 1, 150.000, 3, 'PRD', 5,  10, 1, 0),
        (100005, '0000100005', 1, 250.000, 5, 'PRD', 5,  10, 1, 0),
        (100006, '0000100006', 1,  59.100, 1, 'PRD', -1, 10, 1, 0),
        (100007, '0000100007', 1,  60.300, 1, 'PRD', 5,  10, 1, 1),
        (100008, '0000100008', 1,  58.700, 1, 'PRD', 5,  12, 1, 0),
        (100009, '0000100009', 1,   0.000, 1, 'PRD', 5,  10, 1, 0),
        (100010, '0000100010', 1,  55.900, 1, 'DEV', 5,  10, 0, 0),
        (100011, '0000100011', 1,  62.050, 1, 'PRD', 5,  10, 1, 0),
        (100012, '0000100012', 2,  47.600, 1, 'PRD', 5,  10, 1, 0),
        (100013, '0000100013', 1,  58.150, 1, 'PRD', 5,  10, 1, 0),
        (100014, '0000100014', 1,  60.400, 1, 'PRD', 5,  10, 1, 0),
        (100015, '0000100015', 1,  56.950, 1, 'PRD', 5,  10, 1, 0),
        (100016, '0000100016', 1,  59.350, 1, 'PRD', 5,  10, 1, 0),
        (100017, '0000100017', 1,  61.800, 1, 'PRD', 5,  10, 1, 0),
        (100018, '0000100018', 1,  57.250, 1, 'PRD', 5,  10, 1, 0),
        (100019, '0000100019', 1,  58.900, 1, 'PRD', 5,  10, 1, 0),
        (100020, '0000100020', 1,  60.050, 1, 'PRD', 5,  10, 1, 0))
       AS b (id, numero, produto, peso, pecas, especie, validade, almoxarifado, liberado, bloqueado);

INSERT INTO zelta_pcp.historico_bloqueio_lote_entrada (id_lote_entrada, codigo_setor, codigo_motivo_bloqueio, data_bloqueio, usuario)
VALUES (100007, 3, 12, CURRENT_DATE - 1 + TIME '14:20', 'SUPERVISOR');

-- Box 0000100011 went into a weighing of order 2001 before it was written off.
INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, quantidade, sequencial_produto,
                                       id_parametro_lote, data_movimento, usuario, nome_terminal, forma_entrada,
                                       id_lote_entrada)
SELECT nextval('zelta_pec.sq_pesagem_desossa'), 2001, max(p.numero) + 1, 62.050, 1, 1, 1, pg_temp.hoje(0.50),
       'OPERADOR', :'estacao', 'L', 100011
  FROM zelta_pec.pesagem_desossa p
 WHERE p.id_ordem_producao = 2001;

SELECT setval('zelta_pcp.sq_lote_entrada', 100100);
