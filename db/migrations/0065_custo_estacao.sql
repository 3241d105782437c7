-- The station's cost stays flat as orders fill and history grows.
--
-- 1. Session-private tables become temporary tables of each database session.
--    zelta.zelta_session and zelta.clausula_in stay views with the same
--    columns; their rows live in pg_temp.zelta_session_linha and
--    pg_temp.clausula_in_linha, created on the session's first write. Rows are
--    private by construction, never written to the WAL, never seen by
--    vacuum or by other sessions, and go away with the session (also when it
--    ends abruptly), so nothing is left to clean and no station writes a
--    shared table for them.
-- 2. Weighings and kilograms per order kept as running totals, so the
--    station's totals read a few rows whatever the order's size or history.
-- 3. Indexes for the totals of the day and the grid's pages.

-- ---------------------------------------------------------------------------
-- 1. Session-private tables
-- ---------------------------------------------------------------------------

DROP VIEW zelta.zelta_session;
DROP VIEW zelta.clausula_in;

-- The session id stays for the tables of other windows keyed by it.
CREATE OR REPLACE FUNCTION zelta.id_sessao() RETURNS varchar
    LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_id varchar := zelta.id_sessao_atual();
BEGIN
    IF v_id IS NULL THEN
        v_id := gen_random_uuid()::varchar;
        PERFORM set_config('zelta.id_sessao', v_id, false);
    END IF;
    RETURN v_id;
END
$$;

DROP FUNCTION zelta.limpa_sessoes_encerradas();
DROP TABLE zelta.sessao_linha;
DROP TABLE zelta.clausula_in_linha;

-- Creates the session's tables when they do not exist yet. Created by the
-- session's own user: only that session can reach them.
CREATE FUNCTION zelta.cria_tabelas_sessao() RETURNS void
    LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
    IF to_regclass('pg_temp.zelta_session_linha') IS NULL THEN
        CREATE TEMPORARY TABLE zelta_session_linha (
            name     varchar(200),
            c_value  varchar(4000),
            n_value  numeric
        );
    END IF;
    IF to_regclass('pg_temp.clausula_in_linha') IS NULL THEN
        CREATE TEMPORARY TABLE clausula_in_linha (
            chave     integer       NOT NULL,
            numero    numeric,
            data      timestamp(0),
            caracter  varchar(4000)
        );
        CREATE INDEX ON pg_temp.clausula_in_linha (chave, numero);
    END IF;
END
$$;

CREATE FUNCTION zelta.linhas_zelta_session()
    RETURNS TABLE (name varchar, c_value varchar, n_value numeric)
    LANGUAGE plpgsql STABLE
AS $$
BEGIN
    IF to_regclass('pg_temp.zelta_session_linha') IS NOT NULL THEN
        RETURN QUERY SELECT s.name, s.c_value, s.n_value FROM pg_temp.zelta_session_linha s;
    END IF;
END
$$;

CREATE FUNCTION zelta.linhas_clausula_in()
    RETURNS TABLE (chave integer, numero numeric, data timestamp(0), caracter varchar)
    LANGUAGE plpgsql STABLE
AS $$
BEGIN
    IF to_regclass('pg_temp.clausula_in_linha') IS NOT NULL THEN
        RETURN QUERY SELECT c.chave, c.numero, c.data, c.caracter FROM pg_temp.clausula_in_linha c;
    END IF;
END
$$;

-- Name/value rows of the current database session (hand-over rows "*BDE*..."
-- written by the host program, read and deleted by the station).
CREATE VIEW zelta.zelta_session AS
    SELECT name, c_value, n_value FROM zelta.linhas_zelta_session();

-- The IN-list table: a caller clears a key and inserts the values of a list
-- under it; queries join it by CHAVE.
CREATE VIEW zelta.clausula_in AS
    SELECT chave, numero, data, caracter FROM zelta.linhas_clausula_in();

-- Writes through the views. Rows have no identity of their own: equal rows
-- are interchangeable, so an update changes one row equal to the old values
-- and a delete removes every row equal to them (later calls for the other
-- equal rows then find nothing, and still count).
CREATE FUNCTION zelta.grava_zelta_session() RETURNS trigger
    LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM zelta.cria_tabelas_sessao();
    IF TG_OP = 'INSERT' THEN
        INSERT INTO pg_temp.zelta_session_linha (name, c_value, n_value)
        VALUES (NEW.name, NEW.c_value, NEW.n_value);
        RETURN NEW;
    ELSIF TG_OP = 'UPDATE' THEN
        UPDATE pg_temp.zelta_session_linha s
           SET name = NEW.name, c_value = NEW.c_value, n_value = NEW.n_value
         WHERE s.ctid = (SELECT x.ctid FROM pg_temp.zelta_session_linha x
                          WHERE x.name IS NOT DISTINCT FROM OLD.name
                            AND x.c_value IS NOT DISTINCT FROM OLD.c_value
                            AND x.n_value IS NOT DISTINCT FROM OLD.n_value
                          LIMIT 1);
        RETURN NEW;
    ELSE
        DELETE FROM pg_temp.zelta_session_linha s
         WHERE s.name IS NOT DISTINCT FROM OLD.name
           AND s.c_value IS NOT DISTINCT FROM OLD.c_value
           AND s.n_value IS NOT DISTINCT FROM OLD.n_value;
        RETURN OLD;
    END IF;
END
$$;

CREATE FUNCTION zelta.grava_clausula_in() RETURNS trigger
    LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM zelta.cria_tabelas_sessao();
    IF TG_OP = 'INSERT' THEN
        INSERT INTO pg_temp.clausula_in_linha (chave, numero, data, caracter)
        VALUES (NEW.chave, NEW.numero, NEW.data, NEW.caracter);
        RETURN NEW;
    ELSIF TG_OP = 'UPDATE' THEN
        UPDATE pg_temp.clausula_in_linha c
           SET chave = NEW.chave, numero = NEW.numero, data = NEW.data, caracter = NEW.caracter
         WHERE c.ctid = (SELECT x.ctid FROM pg_temp.clausula_in_linha x
                          WHERE x.chave = OLD.chave
                            AND x.numero IS NOT DISTINCT FROM OLD.numero
                            AND x.data IS NOT DISTINCT FROM OLD.data
                            AND x.caracter IS NOT DISTINCT FROM OLD.caracter
                          LIMIT 1);
        RETURN NEW;
    ELSIF OLD.numero IS NOT NULL THEN
        -- Lists of numbers, the common case, by the index.
        DELETE FROM pg_temp.clausula_in_linha c
         WHERE c.chave = OLD.chave AND c.numero = OLD.numero
           AND c.data IS NOT DISTINCT FROM OLD.data
           AND c.caracter IS NOT DISTINCT FROM OLD.caracter;
        RETURN OLD;
    ELSE
        DELETE FROM pg_temp.clausula_in_linha c
         WHERE c.chave = OLD.chave AND c.numero IS NULL
           AND c.data IS NOT DISTINCT FROM OLD.data
           AND c.caracter IS NOT DISTINCT FROM OLD.caracter;
        RETURN OLD;
    END IF;
END
$$;

CREATE TRIGGER grava_zelta_session INSTEAD OF INSERT OR UPDATE OR DELETE ON zelta.zelta_session
    FOR EACH ROW EXECUTE FUNCTION zelta.grava_zelta_session();
CREATE TRIGGER grava_clausula_in INSTEAD OF INSERT OR UPDATE OR DELETE ON zelta.clausula_in
    FOR EACH ROW EXECUTE FUNCTION zelta.grava_clausula_in();

GRANT SELECT, INSERT, UPDATE, DELETE ON zelta.zelta_session, zelta.clausula_in TO zelta_user;

-- ---------------------------------------------------------------------------
-- 2. Running totals of each order's weighings
-- ---------------------------------------------------------------------------

-- Weighings and kilograms recorded per order, kept by the triggers below in
-- the same transaction as the weighings themselves. An order without a row
-- has none. The recording of a weighing already holds its order's lock, so
-- the total's row adds no waiting.
CREATE TABLE zelta_pec.pesagem_desossa_total (
    id_ordem_producao  bigint   NOT NULL PRIMARY KEY REFERENCES zelta_pcp.ordem_producao ON DELETE CASCADE,
    pesagens           bigint   NOT NULL DEFAULT 0,
    peso               numeric  NOT NULL DEFAULT 0
);
REVOKE INSERT, UPDATE, DELETE ON zelta_pec.pesagem_desossa_total FROM zelta_user;

-- Adds one statement's changes, per order: new rows count in, old rows out.
CREATE FUNCTION zelta_pec.soma_pesagem_desossa_total() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        INSERT INTO zelta_pec.pesagem_desossa_total AS t (id_ordem_producao, pesagens, peso)
        SELECT n.id_ordem_producao, count(*), sum(n.peso)
          FROM novas n
         GROUP BY n.id_ordem_producao
         ORDER BY n.id_ordem_producao
            ON CONFLICT (id_ordem_producao) DO UPDATE
           SET pesagens = t.pesagens + EXCLUDED.pesagens, peso = t.peso + EXCLUDED.peso;
    END IF;
    IF TG_OP IN ('DELETE', 'UPDATE') THEN
        UPDATE zelta_pec.pesagem_desossa_total t
           SET pesagens = t.pesagens - v.pesagens, peso = t.peso - v.peso
          FROM (SELECT a.id_ordem_producao, count(*) pesagens, sum(a.peso) peso
                  FROM antigas a
                 GROUP BY a.id_ordem_producao) v
         WHERE t.id_ordem_producao = v.id_ordem_producao;
    END IF;
    RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION zelta_pec.soma_pesagem_desossa_total() FROM PUBLIC, zelta_user;

CREATE TRIGGER pesagem_desossa_total_insert AFTER INSERT ON zelta_pec.pesagem_desossa
    REFERENCING NEW TABLE AS novas
    FOR EACH STATEMENT EXECUTE FUNCTION zelta_pec.soma_pesagem_desossa_total();
CREATE TRIGGER pesagem_desossa_total_update AFTER UPDATE ON zelta_pec.pesagem_desossa
    REFERENCING OLD TABLE AS antigas NEW TABLE AS novas
    FOR EACH STATEMENT EXECUTE FUNCTION zelta_pec.soma_pesagem_desossa_total();
CREATE TRIGGER pesagem_desossa_total_delete AFTER DELETE ON zelta_pec.pesagem_desossa
    REFERENCING OLD TABLE AS antigas
    FOR EACH STATEMENT EXECUTE FUNCTION zelta_pec.soma_pesagem_desossa_total();

-- Emptying the weighings empties their totals.
CREATE FUNCTION zelta_pec.limpa_pesagem_desossa_total() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    DELETE FROM zelta_pec.pesagem_desossa_total;
    RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION zelta_pec.limpa_pesagem_desossa_total() FROM PUBLIC, zelta_user;
CREATE TRIGGER pesagem_desossa_total_truncate AFTER TRUNCATE ON zelta_pec.pesagem_desossa
    FOR EACH STATEMENT EXECUTE FUNCTION zelta_pec.limpa_pesagem_desossa_total();

INSERT INTO zelta_pec.pesagem_desossa_total (id_ordem_producao, pesagens, peso)
SELECT id_ordem_producao, count(*), sum(peso)
  FROM zelta_pec.pesagem_desossa
 GROUP BY id_ordem_producao;

-- ---------------------------------------------------------------------------
-- 3. Indexes
-- ---------------------------------------------------------------------------

-- The day's totals read the planned tables of one date.
CREATE INDEX tabela_pcp_planejada_data ON zelta_pcp.tabela_pcp (data_programacao) WHERE origem = 'P';

-- The grid of weighings pages through an order, newest number first (a
-- weighing without number first of all): the page's ids come from this index
-- alone, in order. It also serves the order's highest number, so the index
-- on (order, number) alone goes.
CREATE INDEX pesagem_desossa_ordem_pagina
    ON zelta_pec.pesagem_desossa (id_ordem_producao, numero, id_pesagem_desossa) INCLUDE (id_local_producao);
DROP INDEX zelta_pec.pesagem_desossa_ordem_numero;

-- The station's label layouts ask whether an order weighed a product.
CREATE INDEX pesagem_desossa_ordem_produto ON zelta_pec.pesagem_desossa (id_ordem_producao, sequencial_produto);
