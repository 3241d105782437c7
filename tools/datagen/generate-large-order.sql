-- One order filled up: the demo order 2001 (line 2, started today) brought
-- to 50,000 weighings, for measuring the station on a full order.
--
--   psql "CONNINFO" -v ON_ERROR_STOP=1 -f tools/datagen/generate-large-order.sql
--   psql "CONNINFO" -v ON_ERROR_STOP=1 -v ordem=1001 -v pesagens=30000 -f tools/datagen/generate-large-order.sql
--
-- Run it as the cluster's administrator on a migrated database with the demo
-- plant, after generate-weighings.sql when history is wanted too. Variables:
--   ordem     the order (default 2001)
--   pesagens  how many weighings the order has afterwards (default 50000)
-- The new weighings continue the order's numbering, spread over today's
-- production so far, one in 97 without number; every tenth at location 2.
-- Rows it creates are marked with USUARIO 'DATAGEN'.

\if :{?ordem}
\else
\set ordem 2001
\endif
\if :{?pesagens}
\else
\set pesagens 50000
\endif

\timing on
SET client_min_messages = warning;

SELECT count(*) AS existentes, COALESCE(max(numero), 0) AS ultimo
  FROM zelta_pec.pesagem_desossa
 WHERE id_ordem_producao = :ordem \gset

INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, quantidade, sequencial_produto,
                                       id_parametro_lote, id_local_producao, data_movimento, usuario, nome_terminal,
                                       forma_entrada, tara_carretilha, tara_gancheira)
SELECT nextval('zelta_pec.sq_pesagem_desossa'), o.id_ordem_producao,
       CASE WHEN i % 97 = 0 THEN NULL ELSE :ultimo + i END,
       round(COALESCE(p.peso_medio, 20) * (0.7 + ((o.id_ordem_producao * 7919 + i::bigint * 104729) % 601) / 1000.0), 3),
       1, o.sequencial_produto, o.id_parametro_lote,
       CASE WHEN i % 10 = 0 THEN 2 ELSE 1 END,
       CAST(CURRENT_DATE + (LOCALTIMESTAMP - CURRENT_DATE) * (i::double precision / (:pesagens + 1)) AS timestamp(0)),
       'DATAGEN', 'DEMO', 'A', 4.5, 1.2
  FROM zelta_pcp.ordem_producao o
  LEFT JOIN zelta_ven.produto p ON p.sequencial_produto = o.sequencial_produto
 CROSS JOIN LATERAL generate_series(1, :pesagens - :existentes) AS i
 WHERE o.id_ordem_producao = :ordem;

VACUUM (ANALYZE) zelta_pec.pesagem_desossa;
VACUUM (ANALYZE) zelta_pec.pesagem_desossa_total;

SELECT id_ordem_producao AS ordem, pesagens, peso
  FROM zelta_pec.pesagem_desossa_total
 WHERE id_ordem_producao = :ordem;
