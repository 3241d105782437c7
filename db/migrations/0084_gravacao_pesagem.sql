-- Recording a confirmed weighing: one weighing row per piece, numbered
-- under the order's lock, and the stock box the weighing consumed written
-- off, all in the caller's transaction; the weight-limit log row; the order
-- marked as in production. Operators call these functions and write nothing
-- directly (see 0070).

CREATE SCHEMA IF NOT EXISTS pkg_pesagem_desossa;
GRANT USAGE ON SCHEMA pkg_pesagem_desossa TO zelta_user, zelta_owner;

-- A piece's number is unique within its order. A plain unique index: old
-- rows without a number never collide (nulls are distinct), and the same
-- index gives the order's highest number to the recording.
CREATE UNIQUE INDEX pesagem_desossa_ordem_numero ON zelta_pec.pesagem_desossa (id_ordem_producao, numero);

-- Refuses (plant error) unless the order exists and the session's user works
-- on its line and may see its company.
CREATE FUNCTION pkg_pesagem_desossa.verifica_ordem_usuario(p_id_ordem_producao bigint) RETURNS void
    LANGUAGE plpgsql STABLE
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_linha   bigint;
    v_empresa integer;
BEGIN
    SELECT t.id_linha_producao, o.codigo_empresa INTO v_linha, v_empresa
      FROM zelta_pcp.ordem_producao o
      JOIN zelta_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
     WHERE o.id_ordem_producao = p_id_ordem_producao;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'A ordem de produção % não existe.', COALESCE(p_id_ordem_producao::varchar, '(nenhuma)')
            USING ERRCODE = 'ZP001';
    END IF;
    PERFORM zelta.verifica_linha_usuario(v_linha);
    IF zelta.permissao_empresa(v_empresa) <> 1 THEN
        RAISE EXCEPTION 'Usuário % sem permissão na empresa %.', zelta.usuario_conectado(), v_empresa
            USING ERRCODE = 'ZP001';
    END IF;
END
$$;

-- Records one confirmation: a weighing row per weight of p_pesos, in that
-- order, numbered from the order's highest number + 1; the first takes
-- p_id_pesagem_desossa (drawn by the station; null draws it here), the
-- others draw theirs. With a box, the box is written off. Refuses (plant
-- error, nothing written) when the order is closed or its table concluded,
-- or when the box is no longer in stock, already weighed, blocked or
-- expired. The caller's transaction holds the order and the box locked
-- until it ends, so two stations never share a number or a box.
CREATE FUNCTION pkg_pesagem_desossa.grava_pesagem(
    p_id_ordem_producao bigint, p_id_pesagem_desossa bigint, p_pesos numeric[], p_sequencial_produto bigint,
    p_forma_entrada varchar, p_id_lote_entrada bigint, p_id_endereco_almoxarifado bigint,
    p_id_parametro_lote bigint, p_id_local_producao bigint, p_id_especie_gado bigint,
    p_id_tipificacao_gado bigint, p_id_qualidade_carcaca bigint, p_id_registro_abate bigint,
    p_etiqueta_rastreabilidade varchar, p_banda numeric, p_tara_gancheira numeric, p_tara_carretilha numeric,
    p_tara_gancheira_produto numeric, p_tara_carretilha_produto numeric, p_tara_balancim numeric,
    p_nome_terminal varchar, p_id_recipiente_industrial bigint, p_peso_recipiente numeric,
    p_qtde_vara numeric, p_tara_total_vara numeric, p_data_movimento timestamp)
    RETURNS TABLE (id_pesagem_desossa bigint, numero numeric, peso numeric)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    v_pecas           integer := COALESCE(cardinality(p_pesos), 0);
    v_forma           varchar := COALESCE(p_forma_entrada, 'B');
    v_situacao        varchar(1);
    v_situacao_tabela varchar(1);
    v_empresa         integer;
    v_bloqueia        numeric;
    v_lote            record;
    v_mensagem        varchar;
    v_numero          numeric;
    v_ids             bigint[];
BEGIN
    PERFORM pkg_pesagem_desossa.verifica_ordem_usuario(p_id_ordem_producao);

    SELECT o.situacao, t.situacao, o.codigo_empresa, l.bloqueia_materia_prima_vencida
      INTO v_situacao, v_situacao_tabela, v_empresa, v_bloqueia
      FROM zelta_pcp.ordem_producao o
      JOIN zelta_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
      JOIN zelta_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
     WHERE o.id_ordem_producao = p_id_ordem_producao
       FOR UPDATE OF o;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'A ordem de produção % não existe.', p_id_ordem_producao USING ERRCODE = 'ZP001';
    END IF;
    IF v_situacao = 'A' THEN
        RAISE EXCEPTION 'Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! '
            USING ERRCODE = 'ZP001';
    END IF;
    IF v_situacao_tabela = 'C' THEN
        RAISE EXCEPTION 'Operação não Permitida! Ordem de Produção já conclúida! ' USING ERRCODE = 'ZP001';
    END IF;

    IF v_pecas = 0 OR EXISTS (SELECT 1 FROM unnest(p_pesos) AS p (peso) WHERE p.peso IS NULL OR p.peso <= 0) THEN
        RAISE EXCEPTION 'O Peso deve ser maior que zero!' USING ERRCODE = 'ZP001';
    END IF;
    IF v_forma NOT IN ('B', 'M', 'L', 'A') THEN
        RAISE EXCEPTION 'Forma de entrada inválida: %.', quote_literal(v_forma) USING ERRCODE = 'ZP001';
    END IF;

    -- The box, locked by its id alone: a station that waited for another's
    -- recording sees the box as that one left it.
    IF p_id_lote_entrada IS NOT NULL THEN
        SELECT l.cancelado, l.expedido, l.id_item_pedido_lote, l.bloqueado, l.data_validade,
               a.codigo_empresa
          INTO v_lote
          FROM zelta_pcp.lote_entrada l
          JOIN zelta_mat.almoxarifado a ON a.codigo_almoxarifado = l.codigo_almoxarifado
         WHERE l.id_lote_entrada = p_id_lote_entrada
           FOR UPDATE OF l;
        IF NOT FOUND OR v_lote.codigo_empresa IS DISTINCT FROM v_empresa THEN
            RAISE EXCEPTION 'Etiqueta não localizada no estoque!' USING ERRCODE = 'ZP001';
        END IF;
        IF EXISTS (SELECT 1 FROM zelta_pec.pesagem_desossa d WHERE d.id_lote_entrada = p_id_lote_entrada) THEN
            RAISE EXCEPTION 'Etiqueta já lida na Desossa!' USING ERRCODE = 'ZP001';
        END IF;
        IF v_lote.cancelado = 1 OR v_lote.expedido = 1 OR v_lote.id_item_pedido_lote IS NOT NULL THEN
            RAISE EXCEPTION 'Etiqueta não localizada no estoque!' USING ERRCODE = 'ZP001';
        END IF;
        IF v_lote.bloqueado = 1 THEN
            SELECT h.mensagem_erro INTO v_mensagem
              FROM zelta_pcp.v_hist_bloqueio_lote_entrada h
             WHERE h.id_lote_entrada = p_id_lote_entrada
             ORDER BY h.data_bloqueio DESC
             LIMIT 1;
            RAISE EXCEPTION USING ERRCODE = 'ZP001', MESSAGE = COALESCE(v_mensagem,
                'Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção! Verifique!');
        END IF;
        IF v_bloqueia = 1 AND date_trunc('day', LOCALTIMESTAMP) > v_lote.data_validade THEN
            RAISE EXCEPTION USING ERRCODE = 'ZP001', MESSAGE = 'Operação não permitida! Produto com data validade vencida ('
                || to_char(v_lote.data_validade, 'DD/MM/YYYY') || ')! Verifique!';
        END IF;
    END IF;

    -- Numbers and ids: the order's lock keeps the highest number ours until
    -- the caller's transaction ends.
    SELECT COALESCE(max(d.numero), 0) INTO v_numero
      FROM zelta_pec.pesagem_desossa d
     WHERE d.id_ordem_producao = p_id_ordem_producao;
    v_ids := ARRAY[COALESCE(p_id_pesagem_desossa, nextval('zelta_pec.sq_pesagem_desossa'))];
    FOR i IN 2 .. v_pecas LOOP
        v_ids := v_ids || nextval('zelta_pec.sq_pesagem_desossa');
    END LOOP;

    INSERT INTO zelta_pec.pesagem_desossa
           (id_pesagem_desossa, id_ordem_producao, numero, peso, sequencial_produto, id_parametro_lote,
            data_movimento, id_local_producao, usuario, nome_terminal, forma_entrada, id_qualidade_carcaca,
            id_tipificacao_gado, id_especie_gado, id_lote_entrada, id_endereco_almoxarifado, id_registro_abate,
            etiqueta_rastreabilidade, banda, tara_gancheira, tara_carretilha, tara_gancheira_produto,
            tara_carretilha_produto, tara_balancim, id_recipiente_industrial, peso_recipiente, qtde_vara,
            tara_total_vara)
    SELECT v_ids[p.i], p_id_ordem_producao, v_numero + p.i, p.peso, p_sequencial_produto, p_id_parametro_lote,
           COALESCE(p_data_movimento, LOCALTIMESTAMP), p_id_local_producao, zelta.usuario_conectado(),
           p_nome_terminal, v_forma, p_id_qualidade_carcaca, p_id_tipificacao_gado, p_id_especie_gado,
           p_id_lote_entrada, p_id_endereco_almoxarifado, p_id_registro_abate, p_etiqueta_rastreabilidade,
           p_banda, COALESCE(p_tara_gancheira, 0), COALESCE(p_tara_carretilha, 0),
           COALESCE(p_tara_gancheira_produto, 0), COALESCE(p_tara_carretilha_produto, 0), p_tara_balancim,
           p_id_recipiente_industrial, p_peso_recipiente, p_qtde_vara, p_tara_total_vara
      FROM unnest(p_pesos) WITH ORDINALITY AS p (peso, i)
     ORDER BY p.i;

    IF p_id_lote_entrada IS NOT NULL THEN
        UPDATE zelta_pcp.lote_entrada
           SET cancelado = 1, data_cancelamento = CURRENT_DATE, usuario_cancelamento = zelta.usuario_conectado()
         WHERE id_lote_entrada = p_id_lote_entrada;
    END IF;

    RETURN QUERY
    SELECT d.id_pesagem_desossa, d.numero::numeric, d.peso::numeric
      FROM zelta_pec.pesagem_desossa d
     WHERE d.id_pesagem_desossa = ANY (v_ids)
     ORDER BY d.numero;
END
$$;
ALTER FUNCTION pkg_pesagem_desossa.grava_pesagem(bigint, bigint, numeric[], bigint, varchar, bigint, bigint, bigint,
    bigint, bigint, bigint, bigint, bigint, varchar, numeric, numeric, numeric, numeric, numeric, numeric, varchar,
    bigint, numeric, numeric, numeric, timestamp) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_pesagem_desossa.grava_pesagem(bigint, bigint, numeric[], bigint, varchar, bigint, bigint,
    bigint, bigint, bigint, bigint, bigint, bigint, varchar, numeric, numeric, numeric, numeric, numeric, numeric,
    varchar, bigint, numeric, numeric, numeric, timestamp) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_pesagem_desossa.grava_pesagem(bigint, bigint, numeric[], bigint, varchar, bigint,
    bigint, bigint, bigint, bigint, bigint, bigint, bigint, varchar, numeric, numeric, numeric, numeric, numeric,
    numeric, varchar, bigint, numeric, numeric, numeric, timestamp) TO zelta_user;

-- The log row of a weighing refused by its weight limits (or a lot refused
-- before the weighing had an id). A log row without a weighing keeps 0, as
-- the log's rows about an order as a whole do, so readers have one "none".
-- A weighing named must be one of the order's. Returns the row's id.
CREATE FUNCTION pkg_pesagem_desossa.grava_log(p_id_pesagem_desossa bigint, p_descricao varchar,
                                              p_id_ordem_producao bigint)
    RETURNS bigint
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_id bigint;
BEGIN
    PERFORM pkg_pesagem_desossa.verifica_ordem_usuario(p_id_ordem_producao);
    IF COALESCE(p_id_pesagem_desossa, 0) <> 0
       AND NOT EXISTS (SELECT 1 FROM zelta_pec.pesagem_desossa d
                        WHERE d.id_pesagem_desossa = p_id_pesagem_desossa
                          AND d.id_ordem_producao = p_id_ordem_producao) THEN
        RAISE EXCEPTION 'A pesagem % não é da ordem de produção %.', p_id_pesagem_desossa, p_id_ordem_producao
            USING ERRCODE = 'ZP001';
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

-- The order is in production ('P') once a weighing of it has been recorded;
-- an order closed ('A'), here or by another station, stays closed.
CREATE FUNCTION pkg_pesagem_desossa.marca_em_producao(p_id_ordem_producao bigint) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    PERFORM pkg_pesagem_desossa.verifica_ordem_usuario(p_id_ordem_producao);
    UPDATE zelta_pcp.ordem_producao
       SET situacao = 'P'
     WHERE id_ordem_producao = p_id_ordem_producao
       AND situacao IS DISTINCT FROM 'A'
       AND situacao IS DISTINCT FROM 'P';
END
$$;
ALTER FUNCTION pkg_pesagem_desossa.marca_em_producao(bigint) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_pesagem_desossa.marca_em_producao(bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_pesagem_desossa.marca_em_producao(bigint) TO zelta_user;
