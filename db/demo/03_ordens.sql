-- Demo plant: production tables (OP) and orders programmed for today (and a
-- few for yesterday), their history, weighings already recorded and a manual
-- closing in the log. Every date is relative to CURRENT_DATE.
--
-- Situations of today's tables (situacao_tabela_pcp / current history):
--   101, 201, 301, 401, 402, 601, 701  Iniciada, history A (entry and exit active)
--   103, 304                           Iniciada, history E (entry active)
--   105, 303                           Iniciada, history S (entry deactivated)
--   305                                Iniciada, history D (deactivated)
--   102, 202, 302, 602                 Programada (no history)
--   104                                Encerrada
-- Orders: SITUACAO 'P' in progress, 'A' closed, null new; units KG and UN.

INSERT INTO zelta_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, codigo_empresa, descricao, data_programacao, id_familia,
                                  operacao, origem, prioridade, lote_abate_etiqueta, id_turno, data_encerramento,
                                  usuario_criacao, data_criacao) VALUES
 (101, 1, 1, 'DESOSSA TRASEIRO - LOTE MANHÃ',      CURRENT_DATE,     1, 'D', 'P', 1, 1, NULL, NULL, 'SUPERVISOR', CURRENT_DATE - 1),
 (102, 1, 1, 'DESOSSA DIANTEIRO',                  CURRENT_DATE,     2, 'D', 'P', 2, 0, NULL, NULL, 'SUPERVISOR', CURRENT_DATE - 1),
 (103, 1, 1, 'DESOSSA EXPORTAÇÃO UNIÃO EUROPEIA',  CURRENT_DATE,     1, 'D', 'V', 3, 1, NULL, NULL, 'SUPERVISOR', CURRENT_DATE - 1),
 (104, 1, 1, 'DESOSSA TRASEIRO - MADRUGADA',       CURRENT_DATE,     1, 'D', 'P', 4, 0, NULL, pg_temp.hoje(0.40), 'SUPERVISOR', CURRENT_DATE - 1),
 (105, 1, 1, 'DESOSSA RETALHO',                    CURRENT_DATE,     3, 'D', 'P', 5, 0, NULL, NULL, 'SUPERVISOR', CURRENT_DATE - 1),
 (106, 1, 1, 'DESOSSA TRASEIRO - ONTEM',           CURRENT_DATE - 1, 1, 'D', 'P', 1, 0, NULL, NULL, 'SUPERVISOR', CURRENT_DATE - 2),
 (201, 2, 1, 'DESOSSA LINHA 2 - QUARTEIO',         CURRENT_DATE,     1, 'D', 'P', 1, 0, NULL, NULL, 'SUPERVISOR', CURRENT_DATE - 1),
 (202, 2, 1, 'DESOSSA LINHA 2 - TURNO INTEGRAL',   CURRENT_DATE,     1, 'D', 'P', 2, 0, 1,    NULL, 'SUPERVISOR', CURRENT_DATE - 1),
 (301, 3, 1, 'EMBUTIDOS - LINGUIÇA TOSCANA',       CURRENT_DATE,     5, 'I', 'P', 1, 0, NULL, NULL, 'SUPERVISOR', CURRENT_DATE - 1),
 (302, 3, 1, 'EMBUTIDOS - CARNE MOÍDA',            CURRENT_DATE,     5, 'I', 'P', 2, 0, NULL, NULL, 'SUPERVISOR', CURRENT_DATE - 1),
 (303, 3, 1, 'EMBUTIDOS - PALETA DESATIVADA',      CURRENT_DATE,     4, 'I', 'P', 3, 0, NULL, NULL, 'SUPERVISOR', CURRENT_DATE - 1),
 (304, 3, 1, 'EMBUTIDOS - TOUCINHO',               CURRENT_DATE,     4, 'I', 'P', 4, 0, NULL, NULL, 'SUPERVISOR', CURRENT_DATE - 1),
 (305, 3, 1, 'EMBUTIDOS - PALETA FINALIZADA',      CURRENT_DATE,     4, 'I', 'P', 5, 0, NULL, NULL, 'SUPERVISOR', CURRENT_DATE - 1),
 (401, 4, 1, 'REPROCESSO COSTELA',                 CURRENT_DATE,     1, 'R', 'T', 1, 0, NULL, NULL, 'SUPERVISOR', CURRENT_DATE - 1),
 (402, 4, 1, 'DESOSSA NO TENDAL',                  CURRENT_DATE,     1, 'D', 'T', 2, 0, NULL, NULL, 'SUPERVISOR', CURRENT_DATE - 1),
 (601, 6, 2, 'DESOSSA SERRA AZUL - TRASEIRO',      CURRENT_DATE,     1, 'D', 'P', 1, 0, NULL, NULL, 'SUPERVISOR', CURRENT_DATE - 1),
 (602, 6, 2, 'DESOSSA SERRA AZUL - PONTA',         CURRENT_DATE,     3, 'D', 'P', 2, 0, NULL, NULL, 'SUPERVISOR', CURRENT_DATE - 1),
 (701, 7, 2, 'INDUSTRIALIZADOS SERRA AZUL',        CURRENT_DATE,     4, 'I', 'P', 1, 0, NULL, NULL, 'SUPERVISOR', CURRENT_DATE - 1);

INSERT INTO zelta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio, data_fim, acao, motivo, usuario) VALUES
 (101, 'A', pg_temp.hoje(0.25),     NULL,                          NULL, 'Início da produção', 'SUPERVISOR'),
 (103, 'A', pg_temp.hoje(0.25),     pg_temp.hoje(0.35),   NULL, 'Início da produção', 'SUPERVISOR'),
 (103, 'E', pg_temp.hoje(0.35),     NULL,                          'S',  'Saída aguardando embalagem', 'SUPERVISOR'),
 (104, 'A', pg_temp.hoje(0.10),     pg_temp.hoje(0.40),   NULL, 'Início da produção', 'SUPERVISOR'),
 (105, 'A', pg_temp.hoje(0.20),     pg_temp.hoje(0.30),   NULL, 'Início da produção', 'SUPERVISOR'),
 (105, 'S', pg_temp.hoje(0.30),     NULL,                          'E',  'Produção Finalizada', 'OPERADOR'),
 (106, 'A', CURRENT_DATE - 1 + TIME '05:00', CURRENT_DATE - 1 + TIME '15:00', NULL, 'Início da produção', 'SUPERVISOR'),
 (106, 'D', CURRENT_DATE - 1 + TIME '15:00', NULL,                          'E',  'Produção Finalizada', 'OPERADOR'),
 (201, 'A', pg_temp.hoje(0.25),     NULL,                          NULL, 'Início da produção', 'SUPERVISOR'),
 (301, 'A', pg_temp.hoje(0.25),     NULL,                          NULL, 'Início da produção', 'SUPERVISOR'),
 (303, 'A', pg_temp.hoje(0.20),     pg_temp.hoje(0.30),   NULL, 'Início da produção', 'SUPERVISOR'),
 (303, 'S', pg_temp.hoje(0.30),     NULL,                          'E',  'Falta de matéria-prima', 'OPERADOR'),
 (304, 'E', pg_temp.hoje(0.25),     NULL,                          'E',  'Início da entrada', 'SUPERVISOR'),
 (305, 'A', pg_temp.hoje(0.15),     pg_temp.hoje(0.20),   NULL, 'Início da produção', 'SUPERVISOR'),
 (305, 'D', pg_temp.hoje(0.20),     NULL,                          'E',  'Produção Finalizada', 'OPERADOR'),
 (401, 'A', pg_temp.hoje(0.25),     NULL,                          NULL, 'Início da produção', 'SUPERVISOR'),
 (402, 'A', pg_temp.hoje(0.25),     NULL,                          NULL, 'Início da produção', 'SUPERVISOR'),
 (601, 'A', pg_temp.hoje(0.25),     NULL,                          NULL, 'Início da produção', 'SUPERVISOR'),
 (701, 'A', pg_temp.hoje(0.25),     NULL,                          NULL, 'Início da produção', 'SUPERVISOR');

INSERT INTO zelta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, sequencial_produto, id_procedencia,
                                      id_parametro_lote, id_processo, data, data_abate, quantidade, codigo_unidade_medida,
                                      situacao, placa, observacao_ordem_producao) VALUES
 (1001, 101, 1, 1,  2,    1, NULL, CURRENT_DATE,     CURRENT_DATE - 1, 2000, 'KG', 'P',  'ABC1D23', 'Carcaças do lote da manhã, câmara 3.'),
 (1002, 101, 1, 3,  1,    1, NULL, CURRENT_DATE,     CURRENT_DATE - 1,  800, 'KG', NULL, 'ABC1D23', NULL),
 (1003, 102, 1, 2,  3,    1, NULL, CURRENT_DATE,     CURRENT_DATE - 2, 1500, 'KG', NULL, 'QRS4E56', NULL),
 (1004, 103, 1, 1,  2,    2, NULL, CURRENT_DATE,     CURRENT_DATE - 1,  120, 'UN', 'P',  'ABC1D23', 'Exportação União Europeia: somente carcaças habilitadas.'),
 (1005, 104, 1, 1,  1,    1, NULL, CURRENT_DATE,     CURRENT_DATE - 1,  600, 'KG', 'A',  NULL,      NULL),
 (1006, 105, 1, 4,  1,    1, NULL, CURRENT_DATE,     NULL,              400, 'KG', 'A',  NULL,      NULL),
 (1007, 106, 1, 1,  1,    1, NULL, CURRENT_DATE - 1, CURRENT_DATE - 2, 1000, 'KG', 'A',  'JKL7F89', NULL),
 (2001, 201, 1, 1,  2,    1, 1,    CURRENT_DATE,     CURRENT_DATE - 1,  900, 'KG', 'P',  'ABC1D23', NULL),
 (2002, 201, 1, 2,  2,    1, 2,    CURRENT_DATE,     CURRENT_DATE - 1,  700, 'KG', NULL, 'ABC1D23', NULL),
 (2003, 201, 1, 3,  2,    1, 3,    CURRENT_DATE,     CURRENT_DATE - 1,   50, NULL, NULL, 'ABC1D23', NULL),
 (2004, 202, 1, 1,  3,    1, 1,    CURRENT_DATE,     CURRENT_DATE - 2,  500, 'KG', NULL, 'QRS4E56', NULL),
 (3001, 301, 1, 6,  4,    3, NULL, CURRENT_DATE,     NULL,              500, 'KG', 'P',  NULL,      NULL),
 (3002, 301, 1, 7,  4,    3, NULL, CURRENT_DATE,     NULL,              300, 'KG', NULL, NULL,      NULL),
 (3003, 302, 1, 5,  NULL, 3, NULL, CURRENT_DATE,     NULL,              300, 'UN', NULL, NULL,      'Embalar em caixas de 12 unidades.'),
 (3004, 303, 1, 6,  4,    3, NULL, CURRENT_DATE,     NULL,              200, 'KG', NULL, NULL,      NULL),
 (3005, 304, 1, 7,  4,    3, NULL, CURRENT_DATE,     NULL,              150, 'UN', 'P',  NULL,      NULL),
 (3006, 305, 1, 6,  4,    3, NULL, CURRENT_DATE,     NULL,              250, 'KG', 'A',  NULL,      NULL),
 (4001, 401, 1, 9,  1,    1, NULL, CURRENT_DATE,     CURRENT_DATE - 1,  300, 'KG', 'P',  NULL,      NULL),
 (4002, 402, 1, 1,  1,    1, NULL, CURRENT_DATE,     CURRENT_DATE - 1,  300, 'KG', NULL, NULL,      NULL),
 (6001, 601, 2, 1,  3,    4, NULL, CURRENT_DATE,     CURRENT_DATE - 1, 1200, 'KG', 'P',  'XYZ9A87', NULL),
 (6002, 601, 2, 2,  3,    4, NULL, CURRENT_DATE,     CURRENT_DATE - 1,  800, 'KG', NULL, 'XYZ9A87', NULL),
 (6003, 602, 2, 3,  3,    4, NULL, CURRENT_DATE,     CURRENT_DATE - 1,  400, 'KG', NULL, 'XYZ9A87', NULL),
 (7001, 701, 2, 6,  4,    4, 4,    CURRENT_DATE,     NULL,              300, 'KG', 'P',  NULL,      NULL),
 (7002, 701, 2, 7,  4,    4, 5,    CURRENT_DATE,     NULL,              100, 'UN', NULL, NULL,      NULL);

-- Items of the production tables: what each order produces; table 103 is
-- tied to a sales order (export production).
INSERT INTO zelta_pcp.item_tabela_pcp (id_tabela_pcp, sequencial_produto, quantidade, id_ordem_venda, id_idioma)
SELECT op.id_tabela_pcp, op.sequencial_produto, op.quantidade,
       CASE WHEN op.id_tabela_pcp = 103 THEN 5001 END,
       CASE WHEN op.id_tabela_pcp = 103 THEN 2 ELSE 1 END
  FROM zelta_pcp.ordem_producao op
 ORDER BY op.id_ordem_producao;

-- Weighings already recorded: (order, pieces, average weight, mode, and the
-- part of the day they were made in, as fractions for pg_temp.hoje; the
-- order of yesterday from 06:00 on). Weights vary deterministically around
-- the average.
INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, quantidade, sequencial_produto,
                                       id_parametro_lote, data_movimento, usuario, nome_terminal, forma_entrada,
                                       tara_carretilha, tara_gancheira, banda)
SELECT nextval('zelta_pec.sq_pesagem_desossa'), op.id_ordem_producao, i,
       round(w.medio + ((i * 37) % 11) - 5 + (i % 4) * 0.125, 3), 1,
       op.sequencial_produto, op.id_parametro_lote,
       CASE
         WHEN op.data < CURRENT_DATE THEN op.data + TIME '06:00' + (i * 3) * INTERVAL '1 minute'
         ELSE pg_temp.hoje(w.de + (w.ate - w.de) * i / (w.pecas + 1))
       END,
       'OPERADOR', :'estacao', w.forma,
       CASE WHEN w.forma IN ('A', 'B') THEN 4.5 ELSE 0 END,
       CASE WHEN w.forma IN ('A', 'B') THEN 1.2 ELSE 0 END,
       CASE WHEN w.medio > 40 THEN 1 + i % 2 END
  FROM (VALUES (1001, 12, 58.0, 'A', 0.40, 0.95), (1002, 4, 22.0, 'A', 0.40, 0.95),
               (1004, 6, 58.0, 'L', 0.35, 0.95),  (1005, 10, 58.0, 'A', 0.10, 0.40),
               (1006, 5, 20.0, 'B', 0.20, 0.30),  (1007, 8, 58.0, 'A', 0, 0),
               (2001, 4, 58.0, 'B', 0.40, 0.95),  (3001, 5, 8.5, 'M', 0.40, 0.95),
               (3005, 3, 6.0, 'M', 0.25, 0.95),   (4001, 3, 15.0, 'L', 0.40, 0.95),
               (6001, 4, 58.0, 'A', 0.40, 0.95),  (7001, 2, 8.5, 'B', 0.40, 0.95))
       AS w (id_ordem_producao, pecas, medio, forma, de, ate)
  JOIN zelta_pcp.ordem_producao op ON op.id_ordem_producao = w.id_ordem_producao
 CROSS JOIN LATERAL generate_series(1, w.pecas) AS i
 ORDER BY op.id_ordem_producao, i;

-- Order 1006 was closed by hand.
INSERT INTO zelta_pec.pesagem_desossa_log (id_pesagem_desossa_log, id_pesagem_desossa, data, username, descricao,
                                           liberacao, id_ordem_producao)
VALUES (nextval('zelta_pec.sq_pesagem_desossa_log'), 0, pg_temp.hoje(0.60), 'SUPERVISOR',
        'ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: P ', 0, 1006);

-- The sanitary certificates that came with the morning's animals.
UPDATE zelta_pcp.ordem_producao SET numero_certificado = 'GTA 0451-22/26' WHERE id_ordem_producao IN (1001, 1002);
