-- What an operator's own login could forge, closed on the server.
--
-- 1. Production stops: a stop is taken over or closed only by a user who
--    works on its line and may see the line's company.
-- 2. Label layouts: only a layout that exists and belongs to a company the
--    user may see has its date of use recorded. The weighing log holds the
--    weighing it names for the rest of the transaction.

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
