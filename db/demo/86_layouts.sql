-- Demo plant: register layouts, the plain-text labels the station prints
-- after each recording.
--
--   layout 1 (ETIQUETA ENTRADA DESOSSA 100X50): the production-line label of
--            lines 1 and 2 (the order, its product, the day and the weight
--            weighed so far); line 2 now prints it after every weighing
--   layout 4 (ETIQUETA EXPORTAÇÃO UNIÃO EUROPEIA): the destination label of
--            the European Union (order 1004): the carcass's slaughter
--            sequence and day, slaughter and production dates

UPDATE zelta_ven.layout_exp SET sql =
'SELECT o.id_ordem_producao AS ordem, p.descricao AS produto, o.data AS data_producao,
       (SELECT COALESCE(SUM(w.peso), 0) FROM zelta_pec.pesagem_desossa w
         WHERE w.id_ordem_producao = o.id_ordem_producao) AS peso_total
  FROM zelta_pcp.ordem_producao o
  JOIN zelta_ven.produto p ON p.sequencial_produto = o.sequencial_produto
 WHERE o.id_ordem_producao = CAST(:ID_ORDEM_PRODUCAO AS bigint)'
 WHERE id_layout_exp = 1;

UPDATE zelta_ven.layout_exp SET sql =
'SELECT CAST(:LOTE AS varchar) AS lote, CAST(:DIA AS varchar) AS dia,
       CAST(:DATA_ABATE AS date) AS data_abate, CAST(:DATA_PRODUCAO AS date) AS data_producao,
       d.descricao AS destino
  FROM zelta_pec.destino_abate d
 WHERE d.id_destino_abate = 1'
 WHERE id_layout_exp = 4;

INSERT INTO zelta_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo) VALUES
 (8601, 1, 1, 0),
 (8602, 1, 2, 1),
 (8603, 1, 3, 0),
 (8604, 1, 4, 0),
 (8611, 4, 1, 0),
 (8612, 4, 2, 1),
 (8613, 4, 3, 0);

INSERT INTO zelta_ven.layout_exp_campo (id_layout_exp_registro, ordem, nome, tipo, formato, tamanho, conteudo) VALUES
 (8601, 1, 'TITULO',   'C', NULL,                  NULL, 'ENTRADA DESOSSA - OP '),
 (8601, 2, 'ORDEM',    'V', 'FM9999999990',        NULL, 'ORDEM'),
 (8602, 1, 'ROTULO',   'C', NULL,                  9,    'PRODUTO'),
 (8602, 2, 'PRODUTO',  'V', NULL,                  30,   'PRODUTO'),
 (8603, 1, 'ROTULO',   'C', NULL,                  NULL, 'DATA: '),
 (8603, 2, 'DATA',     'V', 'DD/MM/YYYY',          NULL, 'DATA_PRODUCAO'),
 (8604, 1, 'ROTULO',   'C', NULL,                  NULL, 'TOTAL KG: '),
 (8604, 2, 'PESO',     'V', 'FM999G999G990D000',   NULL, 'PESO_TOTAL'),
 (8611, 1, 'ROTULO',   'C', NULL,                  NULL, 'DESTINO: '),
 (8611, 2, 'DESTINO',  'V', NULL,                  NULL, 'DESTINO'),
 (8612, 1, 'ROTULO',   'C', NULL,                  5,    'LOTE'),
 (8612, 2, 'LOTE',     'V', NULL,                  6,    'LOTE'),
 (8612, 3, 'ROTULO',   'C', NULL,                  4,    'DIA'),
 (8612, 4, 'DIA',      'V', NULL,                  4,    'DIA'),
 (8613, 1, 'ROTULO',   'C', NULL,                  NULL, 'ABATE '),
 (8613, 2, 'ABATE',    'V', 'DD/MM/YYYY',          NULL, 'DATA_ABATE'),
 (8613, 3, 'ROTULO',   'C', NULL,                  NULL, ' PRODUCAO '),
 (8613, 4, 'PRODUCAO', 'V', 'DD/MM/YYYY',          NULL, 'DATA_PRODUCAO');

UPDATE zelta_pcp.linha_producao SET localiza_op_said_prod_codbarra = 1 WHERE id_linha_producao = 2;
