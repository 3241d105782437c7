-- Error translation by SQLSTATE and the online accounting inconsistencies.
--
-- The station hands pkg_erro.mensagem_erro the technical text of an error.
-- A database error arrives in the server's verbose form,
-- "ERROR:  23505: duplicate key value ...", so its SQLSTATE can choose the
-- operator's message; other texts (the station's own) arrive as they are.

-- ---------------------------------------------------------------------------
-- Package pkg_erro: rules by SQLSTATE
-- ---------------------------------------------------------------------------

-- A rule applies when its SQLSTATE (a whole code, or a two-character class)
-- is the error's and its pattern matches the text; an empty column matches
-- anything. The first applicable rule in ordem wins.
ALTER TABLE zelta.traducao_erro ADD COLUMN sqlstate varchar(5);
ALTER TABLE zelta.traducao_erro ALTER COLUMN padrao DROP NOT NULL;

INSERT INTO zelta.traducao_erro (id_traducao_erro, ordem, sqlstate, padrao, mensagem) VALUES
 -- The plant's own refusals are already the operator's text.
 (101,   1, 'ZP001', '^(.*)$', '\1'),
 -- The access layer's own words for a connection that is gone.
 (102, 115, NULL, 'Not connected to the database|The database did not answer',
          'A conexão com o banco de dados foi perdida. Feche a janela e entre novamente.'),
 -- What the patterns above did not recognise, by code.
 (110, 300, '23505', NULL, 'Registro já cadastrado.'),
 (111, 310, '23503', NULL,
          'Operação não permitida: o registro está ligado a outros registros.'),
 (112, 320, '23502', NULL, 'Campo obrigatório não informado.'),
 (113, 330, '23514', NULL, 'Valor não permitido.'),
 (114, 340, '08',    NULL,
          'A conexão com o banco de dados foi perdida. Feche a janela e entre novamente.'),
 (115, 350, '57P01', NULL,
          'A conexão com o banco de dados foi perdida. Feche a janela e entre novamente.'),
 (116, 351, '57P02', NULL,
          'A conexão com o banco de dados foi perdida. Feche a janela e entre novamente.'),
 (117, 352, '57P03', NULL,
          'O servidor de banco de dados não está aceitando conexões. Tente novamente em instantes.'),
 (118, 360, '55P03', NULL, 'Registro em uso por outro usuário. Tente novamente.'),
 (119, 361, '40P01', NULL, 'Registro em uso por outro usuário. Tente novamente.'),
 (120, 362, '40001', NULL, 'O registro foi alterado por outro usuário. Tente novamente.'),
 (121, 370, '57014', NULL, 'A operação foi cancelada.'),
 (122, 380, '42501', NULL, 'Usuário sem permissão para esta operação.'),
 (123, 390, '25P02', NULL,
          'A operação foi desfeita por causa de um erro anterior. Refaça a operação.'),
 (124, 400, '53',    NULL,
          'O servidor de banco de dados está sem recursos no momento. Tente novamente mais tarde.');

-- The operator's message for a technical error text: the translation of the
-- first applicable rule; otherwise, for a database error (one that carries a
-- SQLSTATE), a readable message with its code, and for any other text the
-- text itself. The "ERROR:" prefix, the code and the server's CONTEXT lines
-- never reach the operator.
CREATE OR REPLACE FUNCTION pkg_erro.mensagem_erro(p_mensagem text) RETURNS text
    LANGUAGE plpgsql STABLE
AS $$
DECLARE
    v_texto  text := COALESCE(p_mensagem, '');
    v_estado varchar(5);
    v_partes text[];
    v_grupos text[];
    v_saida  text;
    r        record;
BEGIN
    v_texto := regexp_replace(v_texto, '\n(CONTEXT|CONTEXTO):.*$', '', 's');
    v_partes := regexp_match(v_texto, '^\s*(?:ERROR|ERRO|FATAL|PANIC):\s+([0-9A-Z]{5}):\s+(.*)$', 's');
    IF v_partes IS NOT NULL THEN
        v_estado := v_partes[1];
        v_texto := v_partes[2];
    ELSE
        v_texto := regexp_replace(v_texto, '^\s*(ERROR|ERRO|FATAL|PANIC):\s*', '');
    END IF;
    v_texto := btrim(v_texto, E' \n\r\t');

    FOR r IN SELECT sqlstate, padrao, mensagem FROM zelta.traducao_erro ORDER BY ordem, id_traducao_erro LOOP
        CONTINUE WHEN r.sqlstate IS NOT NULL
                  AND (v_estado IS NULL OR v_estado NOT LIKE r.sqlstate || '%');
        IF r.padrao IS NULL THEN
            RETURN r.mensagem;
        END IF;
        v_grupos := regexp_match(v_texto, r.padrao, 'i');
        IF v_grupos IS NOT NULL THEN
            v_saida := r.mensagem;
            FOR i IN 1 .. COALESCE(array_length(v_grupos, 1), 0) LOOP
                v_saida := replace(v_saida, '\' || i, COALESCE(v_grupos[i], ''));
            END LOOP;
            RETURN v_saida;
        END IF;
    END LOOP;

    IF v_estado IS NOT NULL THEN
        RETURN 'Não foi possível concluir a operação no banco de dados (erro ' || v_estado
               || '). Use "Copiar informações técnicas" e informe o suporte.';
    END IF;
    RETURN v_texto;
END
$$;

-- ---------------------------------------------------------------------------
-- Online accounting inconsistencies
--
-- An accounting routine that finds inconsistencies collects them with
-- adiciona_inconsistencia and, at its end, verifica_inconsistencias raises
-- the plant's refusal "CTB_ONLINE [...]" carrying them. The raise undoes the
-- transaction, so the list travels in the error itself: the station hands
-- the text to grava_inconsistencia, shows what it recorded in the session's
-- table, then clears it (zera_inconsistencia and a DELETE).
-- ---------------------------------------------------------------------------

CREATE SCHEMA pkg_inconsistencia_contabil;

CREATE TABLE zelta_fis.inconsistencia_contabilizacao_linha (
    id_inconsistencia  bigint         GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    session_id         varchar(36)    NOT NULL DEFAULT zelta.id_sessao(),
    codigo_empresa     integer,
    data               timestamp(0),
    chave              varchar(100),
    especie            varchar(30),
    documento          varchar(60),
    descricao_erro     varchar(4000),
    backend_pid        integer        NOT NULL DEFAULT pg_backend_pid(),
    backend_start      timestamptz    DEFAULT zelta.inicio_backend()
);
CREATE INDEX inconsistencia_contabilizacao_sessao
    ON zelta_fis.inconsistencia_contabilizacao_linha (session_id);
REVOKE ALL ON zelta_fis.inconsistencia_contabilizacao_linha FROM zelta_user;

-- The inconsistencies recorded in the current database session.
CREATE VIEW zelta_fis.inconsistencia_contabilizacao WITH (security_barrier) AS
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM zelta_fis.inconsistencia_contabilizacao_linha
     WHERE session_id = zelta.id_sessao_atual();
GRANT SELECT, INSERT, UPDATE, DELETE ON zelta_fis.inconsistencia_contabilizacao TO zelta_user;

-- Collects one inconsistency of the accounting running in this transaction.
CREATE FUNCTION pkg_inconsistencia_contabil.adiciona_inconsistencia(
    p_codigo_empresa integer, p_data timestamp, p_chave varchar, p_especie varchar,
    p_documento varchar, p_descricao_erro varchar) RETURNS void
    LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_pendentes jsonb := COALESCE(NULLIF(current_setting('pkg_inconsistencia_contabil.pendentes', true), ''),
                                  '[]')::jsonb;
BEGIN
    v_pendentes := v_pendentes || jsonb_build_array(jsonb_build_object(
        'codigo_empresa', p_codigo_empresa, 'data', p_data, 'chave', p_chave,
        'especie', p_especie, 'documento', p_documento, 'descricao_erro', p_descricao_erro));
    PERFORM set_config('pkg_inconsistencia_contabil.pendentes', v_pendentes::text, true);
END
$$;

-- Raises "CTB_ONLINE" with the collected inconsistencies, when there are any.
CREATE FUNCTION pkg_inconsistencia_contabil.verifica_inconsistencias() RETURNS void
    LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_pendentes text := NULLIF(current_setting('pkg_inconsistencia_contabil.pendentes', true), '');
BEGIN
    IF v_pendentes IS NOT NULL AND v_pendentes <> '[]' THEN
        RAISE EXCEPTION 'CTB_ONLINE %', v_pendentes USING ERRCODE = 'ZP001';
    END IF;
END
$$;

-- Removes rows left by sessions that have ended.
CREATE FUNCTION pkg_inconsistencia_contabil.limpa_sessoes_encerradas() RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    DELETE FROM zelta_fis.inconsistencia_contabilizacao_linha
     WHERE ctid IN (SELECT i.ctid FROM zelta_fis.inconsistencia_contabilizacao_linha i
                     WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a
                                        WHERE a.pid = i.backend_pid
                                          AND a.backend_start IS NOT DISTINCT FROM i.backend_start)
                       FOR UPDATE SKIP LOCKED);
END
$$;

-- Records in the session's table the inconsistencies carried by the text of
-- a "CTB_ONLINE" error; returns how many. A text without a readable list
-- records none.
CREATE FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia(p_mensagem text) RETURNS integer
    LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_lista  jsonb;
    v_linhas integer;
BEGIN
    PERFORM pkg_inconsistencia_contabil.limpa_sessoes_encerradas();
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

-- Forgets inconsistencies still being collected in this session.
CREATE FUNCTION pkg_inconsistencia_contabil.zera_inconsistencia() RETURNS void
    LANGUAGE sql VOLATILE
AS $$ SELECT set_config('pkg_inconsistencia_contabil.pendentes', '', false) $$;
