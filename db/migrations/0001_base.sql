-- Base of the plant database: the operators' group role, the schemas, the
-- session-private tables, the core configuration, companies, user
-- permissions and the company-context and error-translation packages.
--
-- Conventions kept by every migration:
--   * tables and columns unquoted (case-insensitive), plant names;
--   * dates are timestamp(0) without zone, server time is LOCALTIMESTAMP;
--   * ids bigint, weights and quantities numeric, flags numeric(1) with
--     1 = on, situations one-letter texts;
--   * a package of routines is a schema of its own (pkg_zelta.get_empresa());
--     package variables are session settings of the same dotted name;
--   * the plant's own refusals raised by routines use SQLSTATE 'ZP001';
--   * USUARIO columns hold the upper-cased role name of the operator.

-- Operators are login roles, members of this group. Roles are cluster-wide,
-- so another database of the same cluster may have created it already.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zelta_user') THEN
        CREATE ROLE zelta_user NOLOGIN;
    END IF;
END
$$;

-- Whatever the schema's owner creates from here on is usable by operators;
-- the few tables they must not touch revoke it explicitly.
ALTER DEFAULT PRIVILEGES GRANT USAGE ON SCHEMAS TO zelta_user;
ALTER DEFAULT PRIVILEGES GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO zelta_user;
ALTER DEFAULT PRIVILEGES GRANT USAGE, SELECT ON SEQUENCES TO zelta_user;
ALTER DEFAULT PRIVILEGES GRANT EXECUTE ON FUNCTIONS TO zelta_user;

CREATE SCHEMA zelta;
CREATE SCHEMA zelta_pcp;
CREATE SCHEMA zelta_pec;
CREATE SCHEMA zelta_ven;
CREATE SCHEMA zelta_fis;
CREATE SCHEMA zelta_mat;
CREATE SCHEMA zelta_rh;

CREATE SCHEMA pkg_zelta;
CREATE SCHEMA pkg_erro;

-- ---------------------------------------------------------------------------
-- Session-private tables
--
-- zelta.zelta_session and zelta.clausula_in are views over base tables that
-- carry the id of the database session that wrote each row. The id is random
-- and lives in the session setting zelta.id_sessao, created on the first
-- insert of the session; a new session (even one reusing a backend pid)
-- therefore never sees rows of another. Operators are granted the views only.
-- ---------------------------------------------------------------------------

-- The session's id, or null when the session has written nothing yet.
CREATE FUNCTION zelta.id_sessao_atual() RETURNS varchar
    LANGUAGE sql STABLE
AS $$ SELECT NULLIF(current_setting('zelta.id_sessao', true), '') $$;

CREATE TABLE zelta.sessao_linha (
    session_id    varchar(36)  NOT NULL,
    name          varchar(200),
    c_value       varchar(4000),
    n_value       numeric,
    backend_pid   integer      NOT NULL DEFAULT pg_backend_pid(),
    backend_start timestamptz,
    criado_em     timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP
);
CREATE INDEX sessao_linha_sessao ON zelta.sessao_linha (session_id);

CREATE TABLE zelta.clausula_in_linha (
    session_id    varchar(36)  NOT NULL,
    chave         integer      NOT NULL,
    numero        numeric,
    data          timestamp(0),
    caracter      varchar(4000),
    backend_pid   integer      NOT NULL DEFAULT pg_backend_pid(),
    backend_start timestamptz,
    criado_em     timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP
);
CREATE INDEX clausula_in_linha_chave ON zelta.clausula_in_linha (session_id, chave);

REVOKE ALL ON zelta.sessao_linha, zelta.clausula_in_linha FROM zelta_user;

-- Removes the rows of sessions that have ended (their backend is gone, or the
-- pid now belongs to a later backend). Rows another session is removing at
-- the same moment are skipped, so no session ever waits here.
CREATE FUNCTION zelta.limpa_sessoes_encerradas() RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    DELETE FROM zelta.sessao_linha
     WHERE ctid IN (SELECT s.ctid FROM zelta.sessao_linha s
                     WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a
                                        WHERE a.pid = s.backend_pid
                                          AND a.backend_start IS NOT DISTINCT FROM s.backend_start)
                       FOR UPDATE SKIP LOCKED);
    DELETE FROM zelta.clausula_in_linha
     WHERE ctid IN (SELECT c.ctid FROM zelta.clausula_in_linha c
                     WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a
                                        WHERE a.pid = c.backend_pid
                                          AND a.backend_start IS NOT DISTINCT FROM c.backend_start)
                       FOR UPDATE SKIP LOCKED);
END
$$;
REVOKE ALL ON FUNCTION zelta.limpa_sessoes_encerradas() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION zelta.limpa_sessoes_encerradas() TO zelta_user;

-- The session's id, created (random) on first use. Creating one also clears
-- what ended sessions left behind.
CREATE FUNCTION zelta.id_sessao() RETURNS varchar
    LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_id varchar := zelta.id_sessao_atual();
BEGIN
    IF v_id IS NULL THEN
        v_id := gen_random_uuid()::varchar;
        PERFORM set_config('zelta.id_sessao', v_id, false);
        PERFORM zelta.limpa_sessoes_encerradas();
    END IF;
    RETURN v_id;
END
$$;

-- Start time of this backend, to tell a reused pid from the original session.
CREATE FUNCTION zelta.inicio_backend() RETURNS timestamptz
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$ SELECT backend_start FROM pg_stat_activity WHERE pid = pg_backend_pid() $$;

ALTER TABLE zelta.sessao_linha ALTER COLUMN session_id SET DEFAULT zelta.id_sessao();
ALTER TABLE zelta.sessao_linha ALTER COLUMN backend_start SET DEFAULT zelta.inicio_backend();
ALTER TABLE zelta.clausula_in_linha ALTER COLUMN session_id SET DEFAULT zelta.id_sessao();
ALTER TABLE zelta.clausula_in_linha ALTER COLUMN backend_start SET DEFAULT zelta.inicio_backend();

-- Name/value rows of the current database session (hand-over rows "*BDE*..."
-- written by the host program, read and deleted by the station).
CREATE VIEW zelta.zelta_session WITH (security_barrier) AS
    SELECT name, c_value, n_value
      FROM zelta.sessao_linha
     WHERE session_id = zelta.id_sessao_atual();

-- The IN-list table: a caller clears a key and inserts the values of a list
-- under it; queries join it by CHAVE.
CREATE VIEW zelta.clausula_in WITH (security_barrier) AS
    SELECT chave, numero, data, caracter
      FROM zelta.clausula_in_linha
     WHERE session_id = zelta.id_sessao_atual();

GRANT SELECT, INSERT, UPDATE, DELETE ON zelta.zelta_session, zelta.clausula_in TO zelta_user;

-- ---------------------------------------------------------------------------
-- Core configuration and companies
-- ---------------------------------------------------------------------------

-- The one-row core configuration.
CREATE TABLE zelta.config_zelta (
    id_config_zelta          integer      NOT NULL DEFAULT 1 PRIMARY KEY CHECK (id_config_zelta = 1),
    versao_controle_estoque  numeric(1)   NOT NULL DEFAULT 1 CHECK (versao_controle_estoque IN (1, 2)),
    arquivo_balanca_desossa  varchar(255),
    utiliza_rendimento       numeric(1)   DEFAULT 0,
    gerar_estoque_abate      varchar(1),
    imprimir_etq_quarteio    numeric(1)
);
REVOKE INSERT, UPDATE, DELETE ON zelta.config_zelta FROM zelta_user;

CREATE TABLE zelta_fis.empresa (
    codigo_empresa  integer      NOT NULL PRIMARY KEY,
    razao_social    varchar(100) NOT NULL,
    nome_fantasia   varchar(60),
    cnpj            varchar(18),
    numero_sif      varchar(10),
    cidade          varchar(60),
    uf              varchar(2),
    logotipo        bytea
);
REVOKE INSERT, UPDATE, DELETE ON zelta_fis.empresa FROM zelta_user;

-- Companies a user may see. A user without any row sees every company.
CREATE TABLE zelta.usuario_empresa (
    usuario         varchar(60) NOT NULL,
    codigo_empresa  integer     NOT NULL REFERENCES zelta_fis.empresa,
    padrao          numeric(1)  NOT NULL DEFAULT 0,   -- 1 = the user's default company
    PRIMARY KEY (usuario, codigo_empresa)
);
CREATE UNIQUE INDEX usuario_empresa_padrao ON zelta.usuario_empresa (usuario) WHERE padrao = 1;
REVOKE INSERT, UPDATE, DELETE ON zelta.usuario_empresa FROM zelta_user;

-- Record-level permissions of a user in the maintenance windows
-- (1 = denied). A user without a row may insert, update and delete.
CREATE TABLE zelta.usuario_permissao (
    usuario    varchar(60) NOT NULL PRIMARY KEY,
    no_insert  numeric(1)  NOT NULL DEFAULT 0,
    no_update  numeric(1)  NOT NULL DEFAULT 0,
    no_delete  numeric(1)  NOT NULL DEFAULT 0
);
REVOKE INSERT, UPDATE, DELETE ON zelta.usuario_permissao FROM zelta_user;

-- The operator's identity as the plant writes it in USUARIO columns.
CREATE FUNCTION zelta.usuario_conectado() RETURNS varchar
    LANGUAGE sql STABLE
AS $$ SELECT upper(trim(session_user::varchar)) $$;

-- Database users and their ids (the plant's ALL_USERS).
CREATE VIEW zelta.all_users AS
    SELECT upper(rolname::varchar) AS username, oid::bigint AS user_id
      FROM pg_roles
     WHERE rolcanlogin;
GRANT SELECT ON zelta.all_users TO zelta_user;

-- ---------------------------------------------------------------------------
-- Package pkg_zelta: company context and permissions of the session
-- ---------------------------------------------------------------------------

-- Makes a company the session's current company.
CREATE FUNCTION pkg_zelta.set_empresa(p_codigo_empresa numeric) RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    IF p_codigo_empresa IS NULL THEN
        RAISE EXCEPTION 'Empresa não informada.' USING ERRCODE = 'ZP001';
    END IF;
    PERFORM set_config('pkg_zelta.empresa', trunc(p_codigo_empresa)::varchar, false);
END
$$;

-- The session's current company: the one set by set_empresa, else the
-- user's default company, else 1.
CREATE FUNCTION pkg_zelta.get_empresa() RETURNS integer
    LANGUAGE plpgsql STABLE
AS $$
DECLARE
    v_valor   varchar := NULLIF(current_setting('pkg_zelta.empresa', true), '');
    v_empresa integer;
BEGIN
    IF v_valor IS NOT NULL THEN
        RETURN v_valor::integer;
    END IF;
    SELECT codigo_empresa INTO v_empresa
      FROM zelta.usuario_empresa
     WHERE usuario = zelta.usuario_conectado() AND padrao = 1;
    RETURN COALESCE(v_empresa, 1);
END
$$;

CREATE FUNCTION pkg_zelta.get_no_insert() RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    SELECT COALESCE((SELECT no_insert FROM zelta.usuario_permissao
                      WHERE usuario = zelta.usuario_conectado()), 0)
$$;

CREATE FUNCTION pkg_zelta.get_no_update() RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    SELECT COALESCE((SELECT no_update FROM zelta.usuario_permissao
                      WHERE usuario = zelta.usuario_conectado()), 0)
$$;

CREATE FUNCTION pkg_zelta.get_no_delete() RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    SELECT COALESCE((SELECT no_delete FROM zelta.usuario_permissao
                      WHERE usuario = zelta.usuario_conectado()), 0)
$$;

-- Session formats: ISO output (what the station parses), day-month-year
-- input, '.' as the decimal separator.
CREATE FUNCTION zelta.set_nls_parameters() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM set_config('datestyle', 'ISO, DMY', false);
    PERFORM set_config('intervalstyle', 'postgres', false);
    PERFORM set_config('lc_numeric', 'C', false);
END
$$;

-- 1 when the session's user may see the company, else 0. A user listed in
-- zelta.usuario_empresa sees only the companies listed; a user not listed
-- sees them all.
CREATE FUNCTION zelta.permissao_empresa(p_codigo_empresa numeric) RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    SELECT CASE
             WHEN NOT EXISTS (SELECT 1 FROM zelta.usuario_empresa
                               WHERE usuario = zelta.usuario_conectado()) THEN 1
             WHEN EXISTS (SELECT 1 FROM zelta.usuario_empresa
                           WHERE usuario = zelta.usuario_conectado()
                             AND codigo_empresa = p_codigo_empresa) THEN 1
             ELSE 0
           END
$$;

-- Difference between two date-times in days (fractional), fim - inicio.
CREATE FUNCTION zelta.diferenca_data_hora(p_inicio timestamp, p_fim timestamp) RETURNS numeric
    LANGUAGE sql IMMUTABLE
AS $$ SELECT round((EXTRACT(EPOCH FROM (p_fim - p_inicio)) / 86400)::numeric, 6) $$;

-- Hours in a number of days (fractional).
CREATE FUNCTION zelta.horas(p_dias numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE
AS $$ SELECT round(p_dias * 24, 4) $$;

-- ---------------------------------------------------------------------------
-- Package pkg_erro: operator's text of a database error
-- ---------------------------------------------------------------------------

-- Patterns (POSIX regular expressions, case-insensitive) of raw error texts
-- and the operator's message for each; \1, \2 ... take the pattern's groups.
-- The first match in ordem wins.
CREATE TABLE zelta.traducao_erro (
    id_traducao_erro  integer       NOT NULL PRIMARY KEY,
    ordem             integer       NOT NULL,
    padrao            varchar(400)  NOT NULL,
    mensagem          varchar(2000) NOT NULL
);
REVOKE INSERT, UPDATE, DELETE ON zelta.traducao_erro FROM zelta_user;

INSERT INTO zelta.traducao_erro (id_traducao_erro, ordem, padrao, mensagem) VALUES
 (1,  10, 'duplicate key value violates unique constraint "([^"]+)"',
          'Registro já cadastrado (chave duplicada: \1).'),
 (2,  20, 'update or delete on table "([^"]+)" violates foreign key constraint',
          'O registro não pode ser excluído ou alterado: existem registros que dependem dele (\1).'),
 (3,  30, 'insert or update on table "([^"]+)" violates foreign key constraint',
          'Registro relacionado não encontrado (\1).'),
 (4,  40, 'null value in column "([^"]+)"',
          'Campo obrigatório não informado: \1.'),
 (5,  50, 'violates check constraint "([^"]+)"',
          'Valor não permitido (regra \1).'),
 (6,  60, 'value too long for type',
          'Texto maior que o tamanho permitido.'),
 (7,  70, 'numeric field overflow',
          'Valor numérico maior que o permitido.'),
 (8,  80, 'permission denied',
          'Usuário sem permissão para esta operação.'),
 (9,  90, 'deadlock detected|could not obtain lock|lock timeout',
          'Registro em uso por outro usuário. Tente novamente.'),
 (10, 100, 'could not serialize access',
          'O registro foi alterado por outro usuário. Tente novamente.'),
 (11, 110, 'server closed the connection|no connection to the server|terminating connection|connection to server .* failed',
          'A conexão com o banco de dados foi perdida. Feche a janela e entre novamente.'),
 (12, 120, 'canceling statement due to statement timeout',
          'A operação demorou demais e foi cancelada.'),
 (13, 130, 'division by zero',
          'Divisão por zero.'),
 (14, 140, 'date/time field value out of range|invalid value for date|date out of range',
          'Data inválida.'),
 (15, 150, 'invalid input syntax for type ([a-z ]+)',
          'Valor inválido (\1).');

-- The operator's message for a raw error text: the translation of the first
-- matching pattern, otherwise the text itself (without the "ERROR:" prefix
-- and the server's CONTEXT lines, when present).
CREATE FUNCTION pkg_erro.mensagem_erro(p_mensagem text) RETURNS text
    LANGUAGE plpgsql STABLE
AS $$
DECLARE
    v_texto  text := COALESCE(p_mensagem, '');
    v_grupos text[];
    v_saida  text;
    r        record;
BEGIN
    v_texto := regexp_replace(v_texto, '^\s*(ERROR|ERRO|FATAL|PANIC):\s*', '');
    v_texto := regexp_replace(v_texto, '\n(CONTEXT|CONTEXTO):.*$', '', 's');
    v_texto := btrim(v_texto, E' \n\r\t');
    FOR r IN SELECT padrao, mensagem FROM zelta.traducao_erro ORDER BY ordem, id_traducao_erro LOOP
        v_grupos := regexp_match(v_texto, r.padrao, 'i');
        IF v_grupos IS NOT NULL THEN
            v_saida := r.mensagem;
            FOR i IN 1 .. COALESCE(array_length(v_grupos, 1), 0) LOOP
                v_saida := replace(v_saida, '\' || i, COALESCE(v_grupos[i], ''));
            END LOOP;
            RETURN v_saida;
        END IF;
    END LOOP;
    RETURN v_texto;
END
$$;
