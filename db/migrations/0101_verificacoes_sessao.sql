-- What an operator's own login could forge, closed on the server.
--
-- 1. Production stops: a stop is taken over or closed only by a user who
--    works on its line and may see the line's company.
-- 2. Label layouts: only a layout that exists and belongs to a company the
--    user may see has its date of use recorded. The weighing log holds the
--    weighing it names for the rest of the transaction.
-- 3. The session key: derived by the server from the backend (its pid and
--    start time), never from a setting the client may change, so one
--    session cannot pass for another. The supervisor's release of a session
--    names a live session and is used only by that session's backend.
--    The accounting inconsistencies being shown live in a temporary table
--    of each session, like zelta.zelta_session and zelta.clausula_in.
-- 4. A session left idle inside a transaction is ended by the server after
--    60 seconds, so its locks (an order's, a box's) are released.

-- ---------------------------------------------------------------------------
-- 1. Production stops
-- ---------------------------------------------------------------------------

-- An open stop of the station p_estacao_trabalho, and only of it, passes to
-- the session's user; with an end it is closed with its reason. The user
-- must work on the stop's line and see the line's company
-- (zelta.verifica_linha_usuario checks both), checked with the stop locked.
-- A closed stop stays as it was closed.
CREATE OR REPLACE FUNCTION pkg_controle_parada_producao.atualiza_parada(
    p_id_controle_parada_producao bigint, p_estacao_trabalho varchar, p_data_hora_final timestamp,
    p_id_categoria_parada_motivo bigint)
    RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_parada zelta_pcp.controle_parada_producao%ROWTYPE;
BEGIN
    SELECT * INTO v_parada
      FROM zelta_pcp.controle_parada_producao
     WHERE id_controle_parada_producao = p_id_controle_parada_producao
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'A parada % não existe.', p_id_controle_parada_producao USING ERRCODE = 'ZP001';
    END IF;
    PERFORM zelta.verifica_linha_usuario(v_parada.id_linha_producao);
    IF v_parada.estacao_trabalho IS DISTINCT FROM p_estacao_trabalho THEN
        RAISE EXCEPTION 'A parada % é de outra estação de trabalho.', p_id_controle_parada_producao
            USING ERRCODE = 'ZP001';
    END IF;
    IF v_parada.data_hora_final IS NOT NULL THEN
        RAISE EXCEPTION 'A parada % já foi encerrada.', p_id_controle_parada_producao USING ERRCODE = 'ZP001';
    END IF;
    IF p_data_hora_final IS NOT NULL THEN
        IF p_data_hora_final < v_parada.data_hora_inicio
           OR p_data_hora_final > LOCALTIMESTAMP + INTERVAL '1 minute' THEN
            RAISE EXCEPTION 'Fim da parada inválido.' USING ERRCODE = 'ZP001';
        END IF;
        IF NOT EXISTS (SELECT 1 FROM zelta_pcp.categoria_parada_motivo
                        WHERE id_categoria_parada_motivo = p_id_categoria_parada_motivo) THEN
            RAISE EXCEPTION 'ATENÇÃO! É obrigatório informar o motivo da parada!' USING ERRCODE = 'ZP001';
        END IF;
    END IF;
    UPDATE zelta_pcp.controle_parada_producao
       SET operador = zelta.usuario_conectado(),
           data_hora_final = p_data_hora_final,
           id_categoria_parada_motivo = CASE WHEN p_data_hora_final IS NULL THEN id_categoria_parada_motivo
                                             ELSE p_id_categoria_parada_motivo END
     WHERE id_controle_parada_producao = p_id_controle_parada_producao;
END
$$;
ALTER FUNCTION pkg_controle_parada_producao.atualiza_parada(bigint, varchar, timestamp, bigint) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_controle_parada_producao.atualiza_parada(bigint, varchar, timestamp, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_controle_parada_producao.atualiza_parada(bigint, varchar, timestamp, bigint)
    TO zelta_user;

-- ---------------------------------------------------------------------------
-- 2. Label layouts and the weighing log
-- ---------------------------------------------------------------------------

-- Records that a label layout was just used (only its date of use, the
-- server's): a layout that exists, of no company in particular or of one
-- the user may see.
CREATE OR REPLACE FUNCTION pkg_layout_exp.setar_data_utilizacao(p_id_layout_exp bigint) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_empresa integer;
BEGIN
    SELECT l.codigo_empresa INTO v_empresa
      FROM zelta_ven.layout_exp l
     WHERE l.id_layout_exp = p_id_layout_exp
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Layout de etiqueta % não encontrado.', COALESCE(p_id_layout_exp::varchar, '(nenhum)')
            USING ERRCODE = 'ZP001';
    END IF;
    IF v_empresa IS NOT NULL AND zelta.permissao_empresa(v_empresa) <> 1 THEN
        RAISE EXCEPTION 'Usuário % sem permissão no layout de etiqueta % (empresa %).', zelta.usuario_conectado(),
            p_id_layout_exp, v_empresa USING ERRCODE = 'ZP001';
    END IF;
    UPDATE zelta_ven.layout_exp SET data_utilizacao = LOCALTIMESTAMP WHERE id_layout_exp = p_id_layout_exp;
END
$$;
ALTER FUNCTION pkg_layout_exp.setar_data_utilizacao(bigint) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_layout_exp.setar_data_utilizacao(bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_layout_exp.setar_data_utilizacao(bigint) TO zelta_user;

-- The log row of a weighing refused by its weight limits (or a lot refused
-- before the weighing had an id). A log row without a weighing keeps 0, as
-- the log's rows about an order as a whole do, so readers have one "none".
-- A weighing named must be one of the order's, and it is held (key share)
-- until the transaction ends, so a reversal cannot remove it in between.
-- The user and the date are the session's and the server's. Returns the
-- row's id.
CREATE OR REPLACE FUNCTION pkg_pesagem_desossa.grava_log(p_id_pesagem_desossa bigint, p_descricao varchar,
                                                         p_id_ordem_producao bigint)
    RETURNS bigint
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_id bigint;
BEGIN
    PERFORM pkg_pesagem_desossa.verifica_ordem_usuario(p_id_ordem_producao);
    IF COALESCE(p_id_pesagem_desossa, 0) <> 0 THEN
        PERFORM 1 FROM zelta_pec.pesagem_desossa d
          WHERE d.id_pesagem_desossa = p_id_pesagem_desossa
            AND d.id_ordem_producao = p_id_ordem_producao
            FOR KEY SHARE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'A pesagem % não é da ordem de produção %.', p_id_pesagem_desossa, p_id_ordem_producao
                USING ERRCODE = 'ZP001';
        END IF;
    END IF;
    INSERT INTO zelta_pec.pesagem_desossa_log
           (id_pesagem_desossa_log, id_pesagem_desossa, data, username, descricao, liberacao, id_ordem_producao)
    VALUES (nextval('zelta_pec.sq_pesagem_desossa_log'), COALESCE(p_id_pesagem_desossa, 0), CURRENT_DATE,
            zelta.usuario_conectado(), left(p_descricao, 250), 1, p_id_ordem_producao)
    RETURNING id_pesagem_desossa_log INTO v_id;
    RETURN v_id;
END
$$;
ALTER FUNCTION pkg_pesagem_desossa.grava_log(bigint, varchar, bigint) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_pesagem_desossa.grava_log(bigint, varchar, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_pesagem_desossa.grava_log(bigint, varchar, bigint) TO zelta_user;

-- ---------------------------------------------------------------------------
-- 3. The session key and the session's private rows
-- ---------------------------------------------------------------------------

-- The key of the server session run by backend p_pid since p_inicio, in the
-- form of a UUID. A pid alone is reused by later sessions; with its start
-- time it names one session only. The start time enters as microseconds
-- since the epoch, so the session's date and time-zone settings do not
-- change the key.
CREATE FUNCTION zelta.chave_sessao(p_pid integer, p_inicio timestamptz) RETURNS varchar
    LANGUAGE sql STABLE
    SET search_path = pg_catalog, pg_temp
AS $$
    SELECT CASE
             WHEN p_pid IS NOT NULL AND p_inicio IS NOT NULL THEN
                 substr(encode(sha256(convert_to(
                     p_pid::text || '/' || (extract(epoch FROM p_inicio) * 1000000)::bigint::text, 'UTF8')),
                     'hex'), 1, 32)::uuid::varchar
           END
$$;
REVOKE ALL ON FUNCTION zelta.chave_sessao(integer, timestamptz) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION zelta.chave_sessao(integer, timestamptz) TO zelta_user, zelta_owner;

-- The current session's key: the server's, from this backend. No setting
-- the client may change (zelta.id_sessao, set_config) counts.
CREATE OR REPLACE FUNCTION zelta.id_sessao() RETURNS varchar
    LANGUAGE sql STABLE
    SET search_path = pg_catalog, pg_temp
AS $$ SELECT zelta.chave_sessao(pg_backend_pid(), zelta.inicio_backend()) $$;

CREATE OR REPLACE FUNCTION zelta.id_sessao_atual() RETURNS varchar
    LANGUAGE sql STABLE
    SET search_path = pg_catalog, pg_temp
AS $$ SELECT zelta.id_sessao() $$;

-- Run on the supervisor's own login: releases one protected action of the
-- station's session p_session_id, a session of this database that is still
-- running. Only an active employee who may release. The release is used
-- by that session alone (pkg_liberacao.usa_liberacao compares the key of
-- the backend using it).
CREATE OR REPLACE FUNCTION pkg_liberacao.libera_sessao(p_session_id varchar) RETURNS bigint
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_id bigint;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM zelta_rh.funcionario
                    WHERE username = zelta.usuario_conectado() AND ativo = 1 AND libera_pesagem_desossa = 1) THEN
        RAISE EXCEPTION 'Usuário sem permissão para liberação! Verifique as permissões no cadastro de funcionário!'
            USING ERRCODE = 'ZP001';
    END IF;
    IF p_session_id IS NULL
       OR p_session_id !~ '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$'
       OR NOT EXISTS (SELECT 1 FROM pg_catalog.pg_stat_activity a
                       WHERE a.datname = current_database()
                         AND zelta.chave_sessao(a.pid, a.backend_start) = p_session_id) THEN
        RAISE EXCEPTION 'Sessão inválida para liberação.' USING ERRCODE = 'ZP001';
    END IF;
    INSERT INTO zelta_pec.liberacao_pesagem_desossa (usuario_liberacao, session_id)
    VALUES (zelta.usuario_conectado(), p_session_id)
    RETURNING id_liberacao_pesagem_desossa INTO v_id;
    RETURN v_id;
END
$$;
ALTER FUNCTION pkg_liberacao.libera_sessao(varchar) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_liberacao.libera_sessao(varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_liberacao.libera_sessao(varchar) TO zelta_user;

-- The accounting inconsistencies being shown: a temporary table of each
-- session, created on its first write, read and written through the view
-- zelta_fis.inconsistencia_contabilizacao (same columns as before). No
-- other session can reach it, and it goes with the session.
DROP VIEW zelta_fis.inconsistencia_contabilizacao;
DROP FUNCTION pkg_inconsistencia_contabil.limpa_sessoes_encerradas();
DROP TABLE zelta_fis.inconsistencia_contabilizacao_linha;

CREATE FUNCTION zelta_fis.cria_tabela_inconsistencia() RETURNS void
    LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
    IF to_regclass('pg_temp.inconsistencia_contabilizacao_linha') IS NULL THEN
        CREATE TEMPORARY TABLE inconsistencia_contabilizacao_linha (
            codigo_empresa  integer,
            data            timestamp(0),
            chave           varchar(100),
            especie         varchar(30),
            documento       varchar(60),
            descricao_erro  varchar(4000)
        );
    END IF;
END
$$;

CREATE FUNCTION zelta_fis.linhas_inconsistencia_contabilizacao()
    RETURNS TABLE (codigo_empresa integer, data timestamp(0), chave varchar, especie varchar,
                   documento varchar, descricao_erro varchar)
    LANGUAGE plpgsql STABLE
AS $$
BEGIN
    IF to_regclass('pg_temp.inconsistencia_contabilizacao_linha') IS NOT NULL THEN
        RETURN QUERY SELECT i.codigo_empresa, i.data, i.chave::varchar, i.especie::varchar, i.documento::varchar,
                            i.descricao_erro::varchar
                       FROM pg_temp.inconsistencia_contabilizacao_linha i;
    END IF;
END
$$;

-- The inconsistencies recorded in the current database session.
CREATE VIEW zelta_fis.inconsistencia_contabilizacao AS
    SELECT codigo_empresa, data::timestamp(0) AS data, chave::varchar(100) AS chave, especie::varchar(30) AS especie,
           documento::varchar(60) AS documento, descricao_erro::varchar(4000) AS descricao_erro
      FROM zelta_fis.linhas_inconsistencia_contabilizacao();

-- Writes through the view. Rows have no identity of their own: an update
-- changes one row equal to the old values, a delete removes every row equal
-- to them.
CREATE FUNCTION zelta_fis.grava_inconsistencia_contabilizacao() RETURNS trigger
    LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM zelta_fis.cria_tabela_inconsistencia();
    IF TG_OP = 'INSERT' THEN
        INSERT INTO pg_temp.inconsistencia_contabilizacao_linha
               (codigo_empresa, data, chave, especie, documento, descricao_erro)
        VALUES (NEW.codigo_empresa, NEW.data, NEW.chave, NEW.especie, NEW.documento, NEW.descricao_erro);
        RETURN NEW;
    ELSIF TG_OP = 'UPDATE' THEN
        UPDATE pg_temp.inconsistencia_contabilizacao_linha i
           SET codigo_empresa = NEW.codigo_empresa, data = NEW.data, chave = NEW.chave, especie = NEW.especie,
               documento = NEW.documento, descricao_erro = NEW.descricao_erro
         WHERE i.ctid = (SELECT x.ctid FROM pg_temp.inconsistencia_contabilizacao_linha x
                          WHERE x.codigo_empresa IS NOT DISTINCT FROM OLD.codigo_empresa
                            AND x.data IS NOT DISTINCT FROM OLD.data
                            AND x.chave IS NOT DISTINCT FROM OLD.chave
                            AND x.especie IS NOT DISTINCT FROM OLD.especie
                            AND x.documento IS NOT DISTINCT FROM OLD.documento
                            AND x.descricao_erro IS NOT DISTINCT FROM OLD.descricao_erro
                          LIMIT 1);
        RETURN NEW;
    ELSE
        DELETE FROM pg_temp.inconsistencia_contabilizacao_linha i
         WHERE i.codigo_empresa IS NOT DISTINCT FROM OLD.codigo_empresa
           AND i.data IS NOT DISTINCT FROM OLD.data
           AND i.chave IS NOT DISTINCT FROM OLD.chave
           AND i.especie IS NOT DISTINCT FROM OLD.especie
           AND i.documento IS NOT DISTINCT FROM OLD.documento
           AND i.descricao_erro IS NOT DISTINCT FROM OLD.descricao_erro;
        RETURN OLD;
    END IF;
END
$$;

CREATE TRIGGER grava_inconsistencia_contabilizacao
    INSTEAD OF INSERT OR UPDATE OR DELETE ON zelta_fis.inconsistencia_contabilizacao
    FOR EACH ROW EXECUTE FUNCTION zelta_fis.grava_inconsistencia_contabilizacao();

REVOKE ALL ON zelta_fis.inconsistencia_contabilizacao FROM PUBLIC;
GRANT SELECT, INSERT, UPDATE, DELETE ON zelta_fis.inconsistencia_contabilizacao TO zelta_user;

-- Records in the session's table the inconsistencies carried by the text of
-- a "CTB_ONLINE" error; returns how many. A text without a readable list
-- records none.
CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia(p_mensagem text) RETURNS integer
    LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_lista  jsonb;
    v_linhas integer;
BEGIN
    BEGIN
        v_lista := substring(p_mensagem FROM 'CTB_ONLINE\s+(\[.*\])')::jsonb;
    EXCEPTION WHEN invalid_text_representation THEN
        v_lista := NULL;
    END;
    IF v_lista IS NULL OR jsonb_typeof(v_lista) <> 'array' THEN
        RETURN 0;
    END IF;
    INSERT INTO zelta_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT x.codigo_empresa, x.data, x.chave, x.especie, x.documento, x.descricao_erro
      FROM jsonb_to_recordset(v_lista) AS x(codigo_empresa integer, data timestamp, chave varchar,
                                            especie varchar, documento varchar, descricao_erro varchar);
    GET DIAGNOSTICS v_linhas = ROW_COUNT;
    RETURN v_linhas;
END
$$;

-- ---------------------------------------------------------------------------
-- 4. Sessions idle inside a transaction
-- ---------------------------------------------------------------------------

-- A session that opened a transaction and then went quiet (a station that
-- froze, a psql left open after BEGIN) holds its locks until it ends. The
-- server ends it after 60 seconds idle inside the transaction; the station
-- never waits inside one (a confirmation is one short transaction), so it
-- is never ended by this. Set for every role of the cluster: operators
-- are login roles that a plant adds at any time, a role's own setting
-- reaches only that role (not the members of zelta_user), and a database's
-- setting is not copied to a database made from it as a template.
ALTER ROLE ALL SET idle_in_transaction_session_timeout = '60s';
