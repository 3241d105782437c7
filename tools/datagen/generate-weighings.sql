-- A year of production on the demo plant's lines, for measuring the stations'
-- queries against a realistic amount of data.
--
--   psql "CONNINFO" -v ON_ERROR_STOP=1 -f tools/datagen/generate-weighings.sql
--   psql "CONNINFO" -v ON_ERROR_STOP=1 -v pesagens=500000 -v dias=90 -f tools/datagen/generate-weighings.sql
--
-- Run it against a migrated database holding the demo plant (pesagem-db
-- migrate, pesagem-db demo), as the cluster's administrator. Variables:
--   dias          days back from yesterday that get production (default 365)
--   pesagens      weighings spread over those days (default 2000000)
--   pesagens_hoje weighings added to each of today's started orders of the
--                 demo lines, a busy day so far (default 1500)
-- Every line of the demo that is active gets two production tables a day
-- (one reprocessing table on hanging lines), each with two orders, all
-- closed by the end of their day. Values are deterministic for the same
-- variables and the same day of running. Rows it creates are marked with
-- USUARIO_CRIACAO / USUARIO 'DATAGEN'.

\if :{?dias}
\else
\set dias 365
\endif
\if :{?pesagens}
\else
\set pesagens 2000000
\endif
\if :{?pesagens_hoje}
\else
\set pesagens_hoje 1500
\endif

\timing on
SET client_min_messages = warning;

BEGIN;

-- Production tables: two a day per active line.
INSERT INTO zelta_pcp.tabela_pcp (id_linha_producao, codigo_empresa, descricao, data_programacao, id_familia, operacao,
                                  origem, prioridade, data_encerramento, usuario_criacao, data_criacao)
SELECT l.id_linha_producao, l.codigo_empresa,
       CASE WHEN l.tipo_processo = 'T' THEN 'REPROCESSO ' ELSE 'PRODUÇÃO ' END || to_char(d.dia, 'DD/MM/YYYY') || ' - ' || t.n,
       d.dia,
       CASE WHEN l.tipo_processo = 'I' THEN 5 ELSE t.n END,
       CASE WHEN l.tipo_processo = 'T' THEN 'R' WHEN l.tipo_processo = 'I' THEN 'I' ELSE 'D' END,
       'P', t.n, d.dia + TIME '22:00', 'DATAGEN', d.dia - 1
  FROM zelta_pcp.linha_producao l
 CROSS JOIN (SELECT CURRENT_DATE - g AS dia FROM generate_series(1, :dias) AS g) AS d
 CROSS JOIN generate_series(1, 2) AS t (n)
 WHERE l.ativa = 1
 ORDER BY d.dia, l.id_linha_producao, t.n;

-- Their history: active from 05:00 until the close at 22:00.
INSERT INTO zelta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio, data_fim, motivo, usuario)
SELECT t.id_tabela_pcp, 'A', t.data_programacao + INTERVAL '5 hours', t.data_encerramento, 'Início da produção', 'DATAGEN'
  FROM zelta_pcp.tabela_pcp t
 WHERE t.usuario_criacao = 'DATAGEN';

-- Two orders per table, of the raw materials that suit the line.
INSERT INTO zelta_pcp.ordem_producao (id_tabela_pcp, codigo_empresa, sequencial_produto, id_procedencia, id_parametro_lote,
                                      data, data_abate, quantidade, codigo_unidade_medida, situacao)
SELECT t.id_tabela_pcp, t.codigo_empresa, p.sequencial_produto,
       1 + (t.id_tabela_pcp + o.n) % 4,
       CASE WHEN t.codigo_empresa = 2 THEN 4 WHEN l.tipo_processo = 'I' THEN 3 ELSE 1 END,
       t.data_programacao, t.data_programacao - INTERVAL '1 day', 1000,
       CASE WHEN o.n = 2 AND l.tipo_processo = 'I' THEN 'UN' ELSE 'KG' END,
       'A'
  FROM zelta_pcp.tabela_pcp t
  JOIN zelta_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
 CROSS JOIN generate_series(1, 2) AS o (n)
  JOIN zelta_ven.produto p ON p.sequencial_produto =
       CASE l.tipo_processo
         WHEN 'T' THEN CASE o.n WHEN 1 THEN 9 ELSE 1 END
         WHEN 'I' THEN CASE o.n WHEN 1 THEN 6 ELSE 7 END
         ELSE CASE (t.id_tabela_pcp + o.n) % 3 WHEN 0 THEN 1 WHEN 1 THEN 2 ELSE 3 END
       END
 WHERE t.usuario_criacao = 'DATAGEN'
 ORDER BY t.id_tabela_pcp, o.n;

COMMIT;

-- The weighings, spread evenly over the orders, each at its minute of the
-- day's production.
CREATE TEMPORARY TABLE datagen_ordem AS
SELECT o.id_ordem_producao, o.sequencial_produto, o.id_parametro_lote, o.data,
       row_number() OVER (ORDER BY o.id_ordem_producao) AS n,
       COALESCE(p.peso_medio, 20) AS medio
  FROM zelta_pcp.ordem_producao o
  JOIN zelta_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
  LEFT JOIN zelta_ven.produto p ON p.sequencial_produto = o.sequencial_produto
 WHERE t.usuario_criacao = 'DATAGEN';

SELECT count(*) AS ordens, CAST(ceil(CAST(:pesagens AS numeric) / count(*)) AS integer) AS por_ordem
  FROM datagen_ordem \gset

INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, quantidade, sequencial_produto,
                                       id_parametro_lote, data_movimento, usuario, nome_terminal, forma_entrada,
                                       tara_carretilha, tara_gancheira)
SELECT nextval('zelta_pec.sq_pesagem_desossa'), o.id_ordem_producao, i,
       round(o.medio * (0.7 + ((o.n * 7919 + i * 104729) % 601) / 1000.0), 3),
       1, o.sequencial_produto, o.id_parametro_lote,
       o.data + INTERVAL '5 hours 30 minutes' + (i * 900 / :por_ordem) * INTERVAL '1 minute',
       'DATAGEN', 'DEMO', 'A', 4.5, 1.2
  FROM datagen_ordem o
 CROSS JOIN LATERAL generate_series(1, :por_ordem) AS i
 WHERE (o.n - 1) * :por_ordem + i <= :pesagens;

-- A busy today: more weighings on today's started orders of the demo.
INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, quantidade, sequencial_produto,
                                       id_parametro_lote, data_movimento, usuario, nome_terminal, forma_entrada)
SELECT nextval('zelta_pec.sq_pesagem_desossa'), o.id_ordem_producao, 1000 + i,
       round(COALESCE(p.peso_medio, 20) * (0.7 + ((o.id_ordem_producao * 7919 + i * 104729) % 601) / 1000.0), 3),
       1, o.sequencial_produto, o.id_parametro_lote,
       CAST(CURRENT_DATE + (LOCALTIMESTAMP - CURRENT_DATE) * (i::double precision / (:pesagens_hoje + 1)) AS timestamp(0)),
       'DATAGEN', 'DEMO', 'A'
  FROM zelta_pcp.ordem_producao o
  JOIN zelta_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
  LEFT JOIN zelta_ven.produto p ON p.sequencial_produto = o.sequencial_produto
 CROSS JOIN LATERAL generate_series(1, :pesagens_hoje) AS i
 WHERE t.data_programacao = CURRENT_DATE
   AND t.data_encerramento IS NULL
   AND EXISTS (SELECT 1 FROM zelta_pcp.historico_horas_tabela_pcp h
                WHERE h.id_tabela_pcp = t.id_tabela_pcp AND h.data_fim IS NULL AND h.situacao IN ('A', 'E'));

DROP TABLE datagen_ordem;

VACUUM (ANALYZE) zelta_pec.pesagem_desossa;
ANALYZE zelta_pcp.tabela_pcp;
ANALYZE zelta_pcp.ordem_producao;
ANALYZE zelta_pcp.historico_horas_tabela_pcp;

SELECT count(*) AS pesagens, min(data_movimento) AS desde, max(data_movimento) AS ate
  FROM zelta_pec.pesagem_desossa;
