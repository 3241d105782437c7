-- Who may write. Operators log in with their own roles and know their
-- passwords, so their logins read what the station shows and write nothing
-- directly: every write goes through a server function (SECURITY DEFINER,
-- search_path fixed to pg_catalog, pg_temp) owned by the non-login role
-- zelta_owner, which takes typed arguments, checks the caller and the rule
-- that guards the data, and writes. Audit tables (the weighing log, the
-- release log) are append-only for everyone but the tables' owner.
--
-- What this file sets for the tables and functions that exist now, the
-- default privileges set for those made later; db/README.md says what a
-- later migration adds by hand.

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zelta_owner') THEN
        CREATE ROLE zelta_owner NOLOGIN;
    END IF;
END
$$;
ALTER ROLE zelta_owner NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOBYPASSRLS;
-- The session clean-up routines compare other sessions' start times, which
-- PostgreSQL shows only to roles that may read every session's statistics.
GRANT pg_read_all_stats TO zelta_owner;

-- Objects made by later migrations: operators read tables, the owner role
-- writes them; sequences are drawn by both (the station draws some ids
-- itself) and set only by the owner role.
ALTER DEFAULT PRIVILEGES REVOKE INSERT, UPDATE, DELETE ON TABLES FROM zelta_user;
ALTER DEFAULT PRIVILEGES GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO zelta_owner;
ALTER DEFAULT PRIVILEGES GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO zelta_owner;
ALTER DEFAULT PRIVILEGES GRANT USAGE ON SCHEMAS TO zelta_owner;

-- The plant's schemas: the data schemas and the packages of routines.
CREATE FUNCTION pg_temp.esquemas_planta() RETURNS SETOF name
    LANGUAGE sql STABLE
AS $$
    SELECT nspname FROM pg_namespace
     WHERE nspname LIKE 'zelta%' OR nspname LIKE 'pkg\_%'
$$;

DO $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT e AS nome FROM pg_temp.esquemas_planta() e LOOP
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO zelta_owner', r.nome);
    END LOOP;

    -- Tables and views: operators keep reading what they read; nothing else.
    FOR r IN SELECT c.oid, format('%I.%I', n.nspname, c.relname) AS nome,
                    has_table_privilege('zelta_user', c.oid, 'SELECT') AS le
               FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
              WHERE n.nspname IN (SELECT * FROM pg_temp.esquemas_planta())
                AND c.relkind IN ('r', 'p', 'v', 'm', 'f')
    LOOP
        EXECUTE format('REVOKE ALL ON %s FROM PUBLIC, zelta_user', r.nome);
        IF r.le THEN
            EXECUTE format('GRANT SELECT ON %s TO zelta_user', r.nome);
        END IF;
        EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON %s TO zelta_owner', r.nome);
    END LOOP;

    -- Sequences: drawn (nextval), never set (setval) by operators.
    FOR r IN SELECT format('%I.%I', n.nspname, c.relname) AS nome
               FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
              WHERE n.nspname IN (SELECT * FROM pg_temp.esquemas_planta())
                AND c.relkind = 'S'
    LOOP
        EXECUTE format('REVOKE ALL ON SEQUENCE %s FROM PUBLIC, zelta_user', r.nome);
        EXECUTE format('GRANT USAGE, SELECT ON SEQUENCE %s TO zelta_user', r.nome);
        EXECUTE format('GRANT USAGE, SELECT, UPDATE ON SEQUENCE %s TO zelta_owner', r.nome);
    END LOOP;
END
$$;

-- Session-private scratch rows, each session seeing only its own: the
-- hand-over rows, the IN lists and the accounting inconsistencies being
-- shown. Operators write them through the views.
GRANT SELECT, INSERT, UPDATE, DELETE ON zelta.zelta_session, zelta.clausula_in,
    zelta_fis.inconsistencia_contabilizacao TO zelta_user;

-- The weighing log is append-only.
REVOKE UPDATE, DELETE ON zelta_pec.pesagem_desossa_log FROM zelta_owner;

-- ---------------------------------------------------------------------------
-- Checks shared by the write routines
-- ---------------------------------------------------------------------------

-- Refuses (plant error) unless the session's user may work on the line:
-- the line is listed for the user and its company is visible to the user.
CREATE FUNCTION zelta.verifica_linha_usuario(p_id_linha_producao bigint) RETURNS void
    LANGUAGE plpgsql STABLE
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_empresa integer;
BEGIN
    SELECT l.codigo_empresa INTO v_empresa
      FROM zelta_pcp.linha_producao l
      JOIN zelta_pcp.usuario_linha_producao u ON u.id_linha_producao = l.id_linha_producao
     WHERE l.id_linha_producao = p_id_linha_producao
       AND u.usuario = zelta.usuario_conectado();
    IF NOT FOUND OR zelta.permissao_empresa(v_empresa) <> 1 THEN
        RAISE EXCEPTION 'Usuário % sem permissão na linha de produção %.', zelta.usuario_conectado(),
            COALESCE(p_id_linha_producao::varchar, '(nenhuma)') USING ERRCODE = 'ZP001';
    END IF;
END
$$;

-- ---------------------------------------------------------------------------
-- Routines that wrote with the caller's rights: now the owner's, checked
-- ---------------------------------------------------------------------------

-- Activates or deactivates one side of a production table (see 0003); only
-- for a user who works on the table's line.
CREATE OR REPLACE FUNCTION pkg_historico_horas_tabela_pcp.ativa_desativa(p_id_tabela_pcp bigint, p_motivo varchar,
                                                                         p_acao varchar)
    RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_encerramento timestamp(0);
    v_linha        bigint;
    v_atual        varchar(1);
    v_entrada      boolean;
    v_saida        boolean;
    v_nova         varchar(1);
    v_agora        timestamp(0) := LOCALTIMESTAMP;
BEGIN
    IF p_acao IS NULL OR upper(p_acao) NOT IN ('E', 'S') THEN
        RAISE EXCEPTION 'Ação inválida: "%" (use E para entrada ou S para saída).', p_acao
            USING ERRCODE = 'ZP001';
    END IF;
    SELECT data_encerramento, id_linha_producao INTO v_encerramento, v_linha
      FROM zelta_pcp.tabela_pcp WHERE id_tabela_pcp = p_id_tabela_pcp
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'A O. P. % não existe.', p_id_tabela_pcp USING ERRCODE = 'ZP001';
    END IF;
    PERFORM zelta.verifica_linha_usuario(v_linha);
    IF v_encerramento IS NOT NULL THEN
        RAISE EXCEPTION 'A O. P. % está encerrada.', p_id_tabela_pcp USING ERRCODE = 'ZP001';
    END IF;

    SELECT situacao INTO v_atual
      FROM zelta_pcp.historico_horas_tabela_pcp
     WHERE id_tabela_pcp = p_id_tabela_pcp AND data_fim IS NULL;
    v_atual := COALESCE(v_atual, 'D');
    v_entrada := v_atual IN ('A', 'E');
    v_saida := v_atual IN ('A', 'S');
    IF upper(p_acao) = 'E' THEN
        v_entrada := NOT v_entrada;
    ELSE
        v_saida := NOT v_saida;
    END IF;
    v_nova := CASE
                WHEN v_entrada AND v_saida THEN 'A'
                WHEN v_entrada THEN 'E'
                WHEN v_saida THEN 'S'
                ELSE 'D'
              END;

    UPDATE zelta_pcp.historico_horas_tabela_pcp
       SET data_fim = v_agora
     WHERE id_tabela_pcp = p_id_tabela_pcp AND data_fim IS NULL;
    INSERT INTO zelta_pcp.historico_horas_tabela_pcp
           (id_tabela_pcp, situacao, data_inicio, acao, motivo, usuario)
    VALUES (p_id_tabela_pcp, v_nova, v_agora, upper(p_acao), p_motivo, zelta.usuario_conectado());
END
$$;

-- Records that a label layout was just used (only its date of use).
ALTER FUNCTION pkg_layout_exp.setar_data_utilizacao(bigint) SECURITY DEFINER;
ALTER FUNCTION pkg_layout_exp.setar_data_utilizacao(bigint) SET search_path = pg_catalog, pg_temp;

-- The serial port a scale was found on: only a port name the station can
-- probe (COM1 .. COM99), only for a scale of the caller's own station that
-- is set to have its port detected.
DROP FUNCTION pkg_parametro_balanca_item.setar_porta_serial_balanca(bigint, varchar);
CREATE FUNCTION pkg_parametro_balanca_item.setar_porta_serial_balanca(p_id_parametro_balanca_item bigint,
                                                                      p_porta varchar, p_estacao varchar)
    RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_porta   varchar := upper(p_porta);
    v_estacao varchar;
    v_empresa integer;
    v_detecta numeric;
    v_meio    varchar;
BEGIN
    IF p_porta IS NULL OR btrim(p_porta) = '' THEN
        RAISE EXCEPTION 'Porta serial da balança não informada.' USING ERRCODE = 'ZP001';
    END IF;
    IF v_porta !~ '^COM[1-9][0-9]?$' THEN
        RAISE EXCEPTION 'Porta serial inválida: %.', quote_literal(p_porta) USING ERRCODE = 'ZP001';
    END IF;
    SELECT p.estacao, p.codigo_empresa, i.detectar_porta_serial, i.comunicacao
      INTO v_estacao, v_empresa, v_detecta, v_meio
      FROM zelta_pcp.parametro_balanca_item i
      JOIN zelta_pcp.parametro_balanca p ON p.id_parametro_balanca = i.id_parametro_balanca
     WHERE i.id_parametro_balanca_item = p_id_parametro_balanca_item
       FOR UPDATE OF i;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Balança % não encontrada nos parâmetros da estação.', p_id_parametro_balanca_item
            USING ERRCODE = 'ZP001';
    END IF;
    IF v_estacao IS DISTINCT FROM upper(btrim(p_estacao)) OR zelta.permissao_empresa(v_empresa) <> 1 THEN
        RAISE EXCEPTION 'A balança % não pertence à estação %.', p_id_parametro_balanca_item, p_estacao
            USING ERRCODE = 'ZP001';
    END IF;
    IF COALESCE(v_detecta, 0) <> 1 OR v_meio IS DISTINCT FROM 'S' THEN
        RAISE EXCEPTION 'A balança % não detecta a porta serial.', p_id_parametro_balanca_item
            USING ERRCODE = 'ZP001';
    END IF;
    UPDATE zelta_pcp.parametro_balanca_item
       SET porta = v_porta
     WHERE id_parametro_balanca_item = p_id_parametro_balanca_item;
END
$$;

-- ---------------------------------------------------------------------------
-- Releases: a supervisor's consent to one protected action of a session
-- ---------------------------------------------------------------------------

CREATE SCHEMA pkg_liberacao;
GRANT USAGE ON SCHEMA pkg_liberacao TO zelta_user, zelta_owner;

-- The release log: who released, for which database session, when, and
-- (once used) which log row used it. Append-only; operators read none of it.
CREATE TABLE zelta_pec.liberacao_pesagem_desossa (
    id_liberacao_pesagem_desossa  bigint        GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    data                          timestamp(0)  NOT NULL DEFAULT LOCALTIMESTAMP,
    usuario_liberacao             varchar(60)   NOT NULL,
    session_id                    varchar(36)   NOT NULL
);
CREATE INDEX liberacao_pesagem_desossa_sessao ON zelta_pec.liberacao_pesagem_desossa (session_id, data);
REVOKE ALL ON zelta_pec.liberacao_pesagem_desossa FROM PUBLIC, zelta_user, zelta_owner;
GRANT SELECT, INSERT ON zelta_pec.liberacao_pesagem_desossa TO zelta_owner;

-- The release a log row used; each release is used once.
ALTER TABLE zelta_pec.pesagem_desossa_log
    ADD COLUMN id_liberacao_pesagem_desossa bigint REFERENCES zelta_pec.liberacao_pesagem_desossa;
CREATE UNIQUE INDEX pesagem_desossa_log_liberacao ON zelta_pec.pesagem_desossa_log (id_liberacao_pesagem_desossa)
    WHERE id_liberacao_pesagem_desossa IS NOT NULL;

-- Run on the supervisor's own login: releases one protected action of the
-- station's session p_session_id. Only an active employee who may release.
CREATE FUNCTION pkg_liberacao.libera_sessao(p_session_id varchar) RETURNS bigint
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
       OR p_session_id !~ '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
        RAISE EXCEPTION 'Sessão inválida para liberação.' USING ERRCODE = 'ZP001';
    END IF;
    INSERT INTO zelta_pec.liberacao_pesagem_desossa (usuario_liberacao, session_id)
    VALUES (zelta.usuario_conectado(), p_session_id)
    RETURNING id_liberacao_pesagem_desossa INTO v_id;
    RETURN v_id;
END
$$;

-- The newest unused release of this session given in the last five minutes;
-- refuses when there is none. Two actions never share one: the log row that
-- uses it is unique per release.
CREATE FUNCTION pkg_liberacao.usa_liberacao() RETURNS bigint
    LANGUAGE plpgsql
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_id bigint;
BEGIN
    SELECT l.id_liberacao_pesagem_desossa INTO v_id
      FROM zelta_pec.liberacao_pesagem_desossa l
     WHERE l.session_id = zelta.id_sessao_atual()
       AND l.data >= LOCALTIMESTAMP - INTERVAL '5 minutes'
       AND NOT EXISTS (SELECT 1 FROM zelta_pec.pesagem_desossa_log g
                        WHERE g.id_liberacao_pesagem_desossa = l.id_liberacao_pesagem_desossa)
     ORDER BY l.id_liberacao_pesagem_desossa DESC
     LIMIT 1;
    IF v_id IS NULL THEN
        RAISE EXCEPTION 'Operação sem liberação do supervisor.' USING ERRCODE = 'ZP001';
    END IF;
    RETURN v_id;
END
$$;
REVOKE ALL ON FUNCTION pkg_liberacao.usa_liberacao() FROM PUBLIC, zelta_user;
GRANT EXECUTE ON FUNCTION pkg_liberacao.usa_liberacao() TO zelta_owner;

-- ---------------------------------------------------------------------------
-- Production orders
-- ---------------------------------------------------------------------------

CREATE SCHEMA pkg_ordem_producao;
GRANT USAGE ON SCHEMA pkg_ordem_producao TO zelta_user, zelta_owner;

-- Closes an order by hand, with the supervisor's release of this session:
-- the log row (the session's user, the situation the order had) and the
-- order's situation 'A', together. Only an open order of a line the user
-- works on.
CREATE FUNCTION pkg_ordem_producao.encerra_ordem_manual(p_id_ordem_producao bigint) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_situacao   varchar(1);
    v_linha      bigint;
    v_liberacao  bigint;
BEGIN
    SELECT o.situacao, t.id_linha_producao INTO v_situacao, v_linha
      FROM zelta_pcp.ordem_producao o
      JOIN zelta_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
     WHERE o.id_ordem_producao = p_id_ordem_producao
       FOR UPDATE OF o;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'A ordem de produção % não existe.', p_id_ordem_producao USING ERRCODE = 'ZP001';
    END IF;
    PERFORM zelta.verifica_linha_usuario(v_linha);
    IF v_situacao = 'A' THEN
        RAISE EXCEPTION 'Ordem Já Encerrada ou Finalizada Automaticamente!' USING ERRCODE = 'ZP001';
    END IF;
    v_liberacao := pkg_liberacao.usa_liberacao();

    INSERT INTO zelta_pec.pesagem_desossa_log
           (id_pesagem_desossa, data, username, descricao, liberacao, id_ordem_producao,
            id_liberacao_pesagem_desossa)
    VALUES (0, LOCALTIMESTAMP, zelta.usuario_conectado(),
            'ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: ' || COALESCE(v_situacao, '') || ' ', 0,
            p_id_ordem_producao, v_liberacao);
    UPDATE zelta_pcp.ordem_producao SET situacao = 'A' WHERE id_ordem_producao = p_id_ordem_producao;
END
$$;

-- ---------------------------------------------------------------------------
-- Production stops
-- ---------------------------------------------------------------------------

CREATE SCHEMA pkg_controle_parada_producao;
GRANT USAGE ON SCHEMA pkg_controle_parada_producao TO zelta_user, zelta_owner;

-- Opens a stop of a station on a line the user works on. The operator is
-- the session's user; the start may lie in the past (an idle stop starts
-- when the idleness began), never ahead of the server's clock.
CREATE FUNCTION pkg_controle_parada_producao.inicia_parada(
    p_id_controle_parada_producao bigint, p_id_linha_producao bigint, p_id_tabela_pcp bigint,
    p_estacao_trabalho varchar, p_data_hora_inicio timestamp, p_origem_parada numeric)
    RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF p_id_controle_parada_producao IS NULL THEN
        RAISE EXCEPTION 'Parada sem identificação.' USING ERRCODE = 'ZP001';
    END IF;
    IF p_estacao_trabalho IS NULL OR btrim(p_estacao_trabalho) = '' THEN
        RAISE EXCEPTION 'Estação de trabalho não informada.' USING ERRCODE = 'ZP001';
    END IF;
    PERFORM zelta.verifica_linha_usuario(p_id_linha_producao);
    IF p_id_tabela_pcp IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM zelta_pcp.tabela_pcp
                        WHERE id_tabela_pcp = p_id_tabela_pcp AND id_linha_producao = p_id_linha_producao) THEN
        RAISE EXCEPTION 'A O. P. % não é da linha de produção %.', p_id_tabela_pcp, p_id_linha_producao
            USING ERRCODE = 'ZP001';
    END IF;
    IF p_data_hora_inicio IS NULL OR p_data_hora_inicio > LOCALTIMESTAMP + INTERVAL '1 minute' THEN
        RAISE EXCEPTION 'Início da parada inválido.' USING ERRCODE = 'ZP001';
    END IF;
    INSERT INTO zelta_pcp.controle_parada_producao
           (id_controle_parada_producao, id_linha_producao, id_tabela_pcp, estacao_trabalho,
            data_hora_inicio, operador, origem_parada)
    VALUES (p_id_controle_parada_producao, p_id_linha_producao, p_id_tabela_pcp, p_estacao_trabalho,
            p_data_hora_inicio, zelta.usuario_conectado(), p_origem_parada);
END
$$;

-- An open stop of the station p_estacao_trabalho, and only of it, passes to
-- the session's user; with an end it is closed with its reason. A closed
-- stop stays as it was closed.
CREATE FUNCTION pkg_controle_parada_producao.atualiza_parada(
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

-- ---------------------------------------------------------------------------
-- Every routine that runs with its owner's rights: owned by zelta_owner,
-- callable by operators only, never by PUBLIC.
-- ---------------------------------------------------------------------------
DO $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT p.oid::regprocedure AS assinatura
               FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
              WHERE p.prosecdef
                AND n.nspname IN (SELECT * FROM pg_temp.esquemas_planta())
    LOOP
        EXECUTE format('ALTER FUNCTION %s OWNER TO zelta_owner', r.assinatura);
        EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', r.assinatura);
        EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO zelta_user', r.assinatura);
    END LOOP;
END
$$;
