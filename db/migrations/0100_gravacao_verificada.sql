-- The recording routines check every argument as if an operator had typed
-- it into psql: weights finite, above zero and within the plant's maximum;
-- tares not negative; the product one the order takes; the lot of the
-- order's company; the movement date the server's; a box in stock, not
-- blocked, expired, shipped or cancelled, of the order's company, weighed
-- in reader mode at its own label weight and, when it hangs on a hook rack,
-- only with its rack. Groups are written whole: a rack, a pallet or boxes
-- grouped by lot are dismantled or merged only by the routine that records
-- their weighings in the same call, and automatic quartering and a
-- composite box's stock exit happen inside the recording. The pieces they
-- were built from stay as internal routines no operator may call.

-- ------------------------------------------------------------ plant setting

-- The heaviest single weighing the plant accepts (a whole pallet weighed at
-- once included): a typing or frame error beyond it is refused.
ALTER TABLE zelta_pcp.parametros
    ADD COLUMN IF NOT EXISTS peso_maximo_pesagem numeric(12,3) NOT NULL DEFAULT 5000
        CHECK (peso_maximo_pesagem > 0 AND peso_maximo_pesagem < 'Infinity');

-- A numeric is finite when it is neither NaN nor an infinity (NaN sorts
-- above every other value, infinity included). Plain SQL with its operators
-- qualified, so the planner inlines it into the checks that call it.
CREATE FUNCTION pkg_pesagem_desossa.finito(p_valor numeric) RETURNS boolean
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT p_valor IS NULL OR (p_valor OPERATOR(pg_catalog.>) '-Infinity'::pg_catalog.numeric
                                 AND p_valor OPERATOR(pg_catalog.<) 'Infinity'::pg_catalog.numeric) $$;
ALTER FUNCTION pkg_pesagem_desossa.finito(numeric) OWNER TO zelta_owner;
GRANT EXECUTE ON FUNCTION pkg_pesagem_desossa.finito(numeric) TO zelta_user;

-- ------------------------------------------------------------ stored values

-- No stored weight or tare may be NaN. NOT VALID: rows written before the
-- rule stay as they are (the totals below are rebuilt without them); every
-- new or changed row is checked.
ALTER TABLE zelta_pec.pesagem_desossa
    ADD CONSTRAINT pesagem_desossa_valores_finitos CHECK (
        pkg_pesagem_desossa.finito(peso) AND pkg_pesagem_desossa.finito(tara_gancheira)
        AND pkg_pesagem_desossa.finito(tara_carretilha) AND pkg_pesagem_desossa.finito(tara_gancheira_produto)
        AND pkg_pesagem_desossa.finito(tara_carretilha_produto) AND pkg_pesagem_desossa.finito(tara_balancim)
        AND pkg_pesagem_desossa.finito(peso_recipiente) AND pkg_pesagem_desossa.finito(tara_total_vara)
        AND pkg_pesagem_desossa.finito(qtde_vara)) NOT VALID;
ALTER TABLE zelta_pec.pesagem_desossa_total
    ADD CONSTRAINT pesagem_desossa_total_finito CHECK (pkg_pesagem_desossa.finito(peso)) NOT VALID;
ALTER TABLE zelta_pcp.lote_entrada
    ADD CONSTRAINT lote_entrada_valores_finitos CHECK (
        pkg_pesagem_desossa.finito(peso) AND pkg_pesagem_desossa.finito(tara_total)
        AND pkg_pesagem_desossa.finito(quantidade)) NOT VALID;
ALTER TABLE zelta_pcp.quarteio
    ADD CONSTRAINT quarteio_valores_finitos CHECK (
        pkg_pesagem_desossa.finito(peso) AND pkg_pesagem_desossa.finito(tara)) NOT VALID;
ALTER TABLE zelta_pec.entrada_desossa_retorno
    ADD CONSTRAINT entrada_desossa_retorno_finito CHECK (pkg_pesagem_desossa.finito(peso_retorno)) NOT VALID;

-- The running totals rebuilt from the weighings: a NaN once added stayed in
-- its order's total for good, even after the row was reversed.
UPDATE zelta_pec.pesagem_desossa_total t
   SET pesagens = v.pesagens, peso = v.peso
  FROM (SELECT o.id_ordem_producao, count(d.id_pesagem_desossa) AS pesagens,
               COALESCE(sum(d.peso) FILTER (WHERE pkg_pesagem_desossa.finito(d.peso)), 0) AS peso
          FROM zelta_pec.pesagem_desossa_total o
          LEFT JOIN zelta_pec.pesagem_desossa d ON d.id_ordem_producao = o.id_ordem_producao
         GROUP BY o.id_ordem_producao) v
 WHERE t.id_ordem_producao = v.id_ordem_producao
   AND (t.pesagens IS DISTINCT FROM v.pesagens OR t.peso IS DISTINCT FROM v.peso);

-- ------------------------------------------------------------ a weighing

-- One confirmation as the station sends it: the recording function's
-- arguments, and the element of the groups' lists (JSON objects whose keys
-- are these names).
CREATE TYPE pkg_pesagem_desossa.pesagem AS (
    id_ordem_producao bigint, id_pesagem_desossa bigint, pesos numeric[], sequencial_produto bigint,
    forma_entrada varchar, id_lote_entrada bigint, id_endereco_almoxarifado bigint, id_parametro_lote bigint,
    id_local_producao bigint, id_especie_gado bigint, id_tipificacao_gado bigint, id_qualidade_carcaca bigint,
    id_registro_abate bigint, etiqueta_rastreabilidade varchar, banda numeric, tara_gancheira numeric,
    tara_carretilha numeric, tara_gancheira_produto numeric, tara_carretilha_produto numeric,
    tara_balancim numeric, nome_terminal varchar, id_recipiente_industrial bigint, peso_recipiente numeric,
    qtde_vara numeric, tara_total_vara numeric, data_movimento timestamp, quarteio_automatico boolean,
    tipo_peca numeric, id_tabela_pcp_tendal bigint);

-- Whether the order takes the product as raw material, by every rule the
-- station may offer it under: a product of one of the table's orders; a
-- product composed of a single one of those; with yield control (stock
-- control version 1), a raw material of the table's family; where the line
-- allows substitutes, a material that may replace the order's product in a
-- technical sheet of the table.
CREATE FUNCTION pkg_pesagem_desossa.produto_da_ordem(p_id_ordem_producao bigint, p_sequencial_produto bigint)
    RETURNS boolean
    LANGUAGE plpgsql STABLE
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_ordem record;
BEGIN
    -- One statement per rule, the commonest first: PL/pgSQL keeps their
    -- plans for the session, so the usual product costs one index lookup.
    SELECT o.id_tabela_pcp, o.sequencial_produto, t.id_familia, l.permitir_subst_mp_ent_prod INTO v_ordem
      FROM zelta_pcp.ordem_producao o
      JOIN zelta_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
      JOIN zelta_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
     WHERE o.id_ordem_producao = p_id_ordem_producao;
    IF NOT FOUND OR p_sequencial_produto IS NULL THEN
        RETURN false;
    END IF;
    IF v_ordem.sequencial_produto = p_sequencial_produto
       OR EXISTS (SELECT 1 FROM zelta_pcp.ordem_producao x
                   WHERE x.id_tabela_pcp = v_ordem.id_tabela_pcp AND x.sequencial_produto = p_sequencial_produto) THEN
        RETURN true;
    END IF;
    IF EXISTS (SELECT 1 FROM zelta_ven.composicao c
                WHERE c.sequencial_produto = p_sequencial_produto
                  AND c.romaneio_composicao = 0
                  AND c.sequencial_produto_filho IN (SELECT x.sequencial_produto FROM zelta_pcp.ordem_producao x
                                                      WHERE x.id_tabela_pcp = v_ordem.id_tabela_pcp)
                  AND (SELECT count(*) FROM zelta_ven.composicao c2
                        WHERE c2.sequencial_produto = p_sequencial_produto) = 1) THEN
        RETURN true;
    END IF;
    IF EXISTS (SELECT 1 FROM zelta_pcp.familia_produto fp
                 JOIN zelta.config_zelta z ON z.utiliza_rendimento = 1 AND z.versao_controle_estoque = 1
                WHERE fp.id_familia = v_ordem.id_familia AND fp.sequencial_produto = p_sequencial_produto) THEN
        RETURN true;
    END IF;
    RETURN v_ordem.permitir_subst_mp_ent_prod = 1
       AND EXISTS (SELECT 1
                     FROM zelta_pcp.item_tabela_pcp itp
                     JOIN zelta_pcp.ficha_tecnica ft ON ft.sequencial_produto = itp.sequencial_produto
                     JOIN zelta_pcp.ficha_tecnica_item fti ON fti.id_ficha_tecnica = ft.id_ficha_tecnica
                     JOIN zelta_mat.material mi ON mi.codigo_material = fti.codigo_material
                     JOIN zelta_pcp.ficha_tecnica_item_sub fts ON fts.id_ficha_tecnica_item = fti.id_ficha_tecnica_item
                     JOIN zelta_mat.material ms ON ms.codigo_material = fts.codigo_material
                    WHERE itp.id_tabela_pcp = v_ordem.id_tabela_pcp
                      AND fti.alteracao_producao = 1
                      AND mi.sequencial_produto = v_ordem.sequencial_produto
                      AND ms.sequencial_produto = p_sequencial_produto);
END
$$;
ALTER FUNCTION pkg_pesagem_desossa.produto_da_ordem(bigint, bigint) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_pesagem_desossa.produto_da_ordem(bigint, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_pesagem_desossa.produto_da_ordem(bigint, bigint) TO zelta_user;

-- Locks a box the order is about to consume and checks it is stock the
-- order may take: of the order's company, in stock (not cancelled, shipped
-- or sold), not weighed before, not blocked, not expired where the line
-- refuses expired raw material, and not on a hook rack unless the rack is
-- what is being recorded (p_grupo 'G'). Returns the box as locked.
CREATE FUNCTION pkg_pesagem_desossa.verifica_caixa(p_id_lote_entrada bigint, p_id_ordem_producao bigint,
                                                   p_grupo varchar)
    RETURNS zelta_pcp.lote_entrada
    LANGUAGE plpgsql
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_caixa    zelta_pcp.lote_entrada;
    v_empresa  integer;
    v_ordem    record;
    v_mensagem varchar;
BEGIN
    SELECT o.codigo_empresa, l.bloqueia_materia_prima_vencida INTO v_ordem
      FROM zelta_pcp.ordem_producao o
      JOIN zelta_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
      JOIN zelta_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
     WHERE o.id_ordem_producao = p_id_ordem_producao;
    SELECT l.* INTO v_caixa
      FROM zelta_pcp.lote_entrada l
     WHERE l.id_lote_entrada = p_id_lote_entrada
       FOR UPDATE;
    SELECT a.codigo_empresa INTO v_empresa
      FROM zelta_mat.almoxarifado a WHERE a.codigo_almoxarifado = v_caixa.codigo_almoxarifado;
    IF v_caixa.id_lote_entrada IS NULL OR v_empresa IS DISTINCT FROM v_ordem.codigo_empresa THEN
        RAISE EXCEPTION 'Etiqueta não localizada no estoque!' USING ERRCODE = 'ZP001';
    END IF;
    IF EXISTS (SELECT 1 FROM zelta_pec.pesagem_desossa d WHERE d.id_lote_entrada = p_id_lote_entrada) THEN
        RAISE EXCEPTION 'Etiqueta já lida na Desossa!' USING ERRCODE = 'ZP001';
    END IF;
    IF v_caixa.cancelado = 1 OR v_caixa.expedido = 1 OR v_caixa.id_item_pedido_lote IS NOT NULL THEN
        RAISE EXCEPTION 'Etiqueta não localizada no estoque!' USING ERRCODE = 'ZP001';
    END IF;
    IF v_caixa.id_gancheira IS NOT NULL AND p_grupo IS DISTINCT FROM 'G' THEN
        RAISE EXCEPTION E'Operação não permitida.\n A Etiqueta lida pertence à Gancheira % !', v_caixa.id_gancheira
            USING ERRCODE = 'ZP001';
    END IF;
    IF v_caixa.bloqueado = 1 THEN
        SELECT h.mensagem_erro INTO v_mensagem
          FROM zelta_pcp.v_hist_bloqueio_lote_entrada h
         WHERE h.id_lote_entrada = p_id_lote_entrada
         ORDER BY h.data_bloqueio DESC
         LIMIT 1;
        RAISE EXCEPTION USING ERRCODE = 'ZP001', MESSAGE = COALESCE(v_mensagem,
            'Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção! Verifique!');
    END IF;
    IF v_ordem.bloqueia_materia_prima_vencida = 1 AND date_trunc('day', LOCALTIMESTAMP) > v_caixa.data_validade THEN
        RAISE EXCEPTION USING ERRCODE = 'ZP001', MESSAGE = 'Operação não permitida! Produto com data validade vencida ('
            || to_char(v_caixa.data_validade, 'DD/MM/YYYY') || ')! Verifique!';
    END IF;
    RETURN v_caixa;
END
$$;
ALTER FUNCTION pkg_pesagem_desossa.verifica_caixa(bigint, bigint, varchar) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_pesagem_desossa.verifica_caixa(bigint, bigint, varchar) FROM PUBLIC, zelta_user;

-- Records one weighing (a row per piece) after checking every argument,
-- under the order's lock and the box's. p_grupo names the group recording
-- it ('G' a hook rack, 'P' a pallet, 'A' boxes grouped by lot; null: a
-- weighing of its own). Internal: reached only through grava_pesagem and
-- the group routines, which run it as the owner role.
CREATE FUNCTION pkg_pesagem_desossa.registra_pesagem(p pkg_pesagem_desossa.pesagem, p_grupo varchar)
    RETURNS TABLE (id_pesagem_desossa bigint, numero numeric, peso numeric)
    LANGUAGE plpgsql
    SET search_path = pg_catalog, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    v_pecas           integer := COALESCE(cardinality(p.pesos), 0);
    v_forma           varchar := COALESCE(p.forma_entrada, 'B');
    v_ordem           record;
    v_maximo          numeric;
    v_soma            numeric;
    v_data            timestamp;
    v_inicio_dia      varchar;
    v_lote            zelta_pcp.lote_entrada;
    v_id_lote         bigint := NULLIF(p.id_lote_entrada, 0);
    v_numero          numeric;
    v_ids             bigint[];
    v_digito          varchar;
    v_letra           varchar;
    v_banda           varchar;
    v_valor           numeric;
BEGIN
    PERFORM pkg_pesagem_desossa.verifica_ordem_usuario(p.id_ordem_producao);

    -- The order and its table, locked: a station that waited for another's
    -- recording sees them as that one left them; with the company's
    -- parameters.
    SELECT o.situacao, t.situacao AS situacao_tabela, o.codigo_empresa, COALESCE(r.peso_maximo_pesagem, 5000)
               AS peso_maximo, r.hora_inicio_dia
      INTO v_ordem
      FROM zelta_pcp.ordem_producao o
      JOIN zelta_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
      LEFT JOIN zelta_pcp.parametros r ON r.codigo_empresa = o.codigo_empresa
     WHERE o.id_ordem_producao = p.id_ordem_producao
       FOR UPDATE OF o;
    IF v_ordem.situacao = 'A' THEN
        RAISE EXCEPTION 'Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! '
            USING ERRCODE = 'ZP001';
    END IF;
    IF v_ordem.situacao_tabela = 'C' THEN
        RAISE EXCEPTION 'Operação não Permitida! Ordem de Produção já conclúida! ' USING ERRCODE = 'ZP001';
    END IF;
    v_maximo := v_ordem.peso_maximo;
    v_inicio_dia := v_ordem.hora_inicio_dia;

    -- Weights: every piece finite and above zero, the weighing within the
    -- plant's maximum. (Loops of plain expressions: no query to run.)
    IF v_pecas = 0 THEN
        RAISE EXCEPTION 'O Peso deve ser maior que zero!' USING ERRCODE = 'ZP001';
    END IF;
    v_soma := 0;
    FOREACH v_valor IN ARRAY p.pesos LOOP
        IF v_valor IS NULL OR v_valor <= 0 OR v_valor >= 'Infinity'::numeric THEN
            RAISE EXCEPTION 'O Peso deve ser maior que zero!' USING ERRCODE = 'ZP001';
        END IF;
        v_soma := v_soma + v_valor;
    END LOOP;
    IF v_soma > v_maximo THEN
        RAISE EXCEPTION 'O Peso (% kg) é maior que o máximo permitido por pesagem (% kg)!',
            to_char(v_soma, 'FM999999999990.000'), to_char(v_maximo, 'FM999999999990.000') USING ERRCODE = 'ZP001';
    END IF;
    IF v_forma NOT IN ('B', 'M', 'L', 'A') THEN
        RAISE EXCEPTION 'Forma de entrada inválida: %.', quote_literal(v_forma) USING ERRCODE = 'ZP001';
    END IF;

    -- Tares, containers and rods: finite, not negative, not beyond the
    -- weighing's maximum.
    FOREACH v_valor IN ARRAY ARRAY[p.tara_gancheira, p.tara_carretilha, p.tara_gancheira_produto,
                                   p.tara_carretilha_produto, p.tara_balancim, p.peso_recipiente,
                                   p.tara_total_vara, p.qtde_vara] LOOP
        IF v_valor < 0 OR v_valor > v_maximo THEN
            RAISE EXCEPTION 'Valor da tara não pode ser menor que zero!' USING ERRCODE = 'ZP001';
        END IF;
    END LOOP;

    -- The product: one the order takes as raw material.
    IF p.sequencial_produto IS NULL
       OR NOT pkg_pesagem_desossa.produto_da_ordem(p.id_ordem_producao, p.sequencial_produto) THEN
        RAISE EXCEPTION 'O Produto % não está cadastrado como Matéria-Prima na OP %! Verifique!',
            COALESCE((SELECT pr.codigo_produto::varchar FROM zelta_ven.produto pr
                       WHERE pr.sequencial_produto = p.sequencial_produto), '(nenhum)'),
            (SELECT o.id_tabela_pcp FROM zelta_pcp.ordem_producao o WHERE o.id_ordem_producao = p.id_ordem_producao)
            USING ERRCODE = 'ZP001';
    END IF;

    -- The lot: one of the order's company.
    IF NULLIF(p.id_parametro_lote, 0) IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM zelta_pcp.parametro_lote pl
                        WHERE pl.id_parametro_lote = p.id_parametro_lote
                          AND pl.codigo_empresa = v_ordem.codigo_empresa) THEN
        RAISE EXCEPTION 'Lote Informado não permitido para o usuário!' USING ERRCODE = 'ZP001';
    END IF;

    -- The movement date is the server's; with yield control and a day
    -- start, a weighing before the day starts may belong to the day before.
    v_data := LOCALTIMESTAMP(0);
    IF p.data_movimento IS NOT NULL THEN
        IF p.data_movimento::date = CURRENT_DATE - 1 AND NULLIF(v_inicio_dia, '') IS NOT NULL
           AND EXISTS (SELECT 1 FROM zelta.config_zelta z WHERE z.utiliza_rendimento = 1) THEN
            v_data := v_data - INTERVAL '1 day';
        ELSIF p.data_movimento::date <> CURRENT_DATE THEN
            RAISE EXCEPTION 'Data de movimento inválida (%)! A pesagem é do dia do servidor.',
                to_char(p.data_movimento, 'DD/MM/YYYY') USING ERRCODE = 'ZP001';
        END IF;
    END IF;

    -- A carcass piece: its slaughter record locked, and its label not yet
    -- weighed in the order (in either band form).
    IF NULLIF(p.id_registro_abate, 0) IS NOT NULL
       AND length(p.etiqueta_rastreabilidade) = 16 AND upper(left(p.etiqueta_rastreabilidade, 1)) = 'R' THEN
        PERFORM 1 FROM zelta_pec.registro_abate r WHERE r.id_registro_abate = p.id_registro_abate FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'Registro Abate (%) não encontrado!', p.id_registro_abate USING ERRCODE = 'ZP001';
        END IF;
        v_banda := substr(p.etiqueta_rastreabilidade, 15, 1);
        v_digito := left(p.etiqueta_rastreabilidade, 14)
                    || CASE v_banda WHEN 'A' THEN '1' WHEN 'B' THEN '2' ELSE v_banda END
                    || substr(p.etiqueta_rastreabilidade, 16);
        v_letra := left(p.etiqueta_rastreabilidade, 14)
                   || CASE v_banda WHEN '1' THEN 'A' WHEN '2' THEN 'B' ELSE v_banda END
                   || substr(p.etiqueta_rastreabilidade, 16);
        IF EXISTS (SELECT 1 FROM zelta_pec.pesagem_desossa d
                    WHERE d.id_ordem_producao = p.id_ordem_producao
                      AND d.etiqueta_rastreabilidade IN (v_digito, v_letra)) THEN
            RAISE EXCEPTION 'Etiqueta já Lida!' USING ERRCODE = 'ZP001';
        END IF;
        -- A product quartered automatically makes its quarter and box here,
        -- consumed by this weighing.
        IF COALESCE(p.quarteio_automatico, false) AND v_id_lote IS NULL THEN
            v_id_lote := pkg_pesagem_desossa.gera_quarteio_automatico(
                p.id_ordem_producao, p.id_registro_abate, p.banda, p.tipo_peca, p.sequencial_produto, v_soma,
                COALESCE(p.tara_carretilha, 0) + COALESCE(p.tara_gancheira, 0) + COALESCE(p.tara_balancim, 0),
                NULLIF(p.id_tabela_pcp_tendal, 0), p.nome_terminal);
        END IF;
    END IF;

    -- The box, locked and checked as stock the order may consume.
    IF v_id_lote IS NOT NULL THEN
        v_lote := pkg_pesagem_desossa.verifica_caixa(v_id_lote, p.id_ordem_producao, p_grupo);
        -- Read by its label, a box weighs what its label says, as the box's
        -- own product.
        IF v_forma = 'L' AND (v_soma IS DISTINCT FROM v_lote.peso
                              OR p.sequencial_produto IS DISTINCT FROM v_lote.sequencial_produto) THEN
            RAISE EXCEPTION 'O Peso da pesagem (% kg) não confere com o peso da etiqueta (% kg)!',
                to_char(v_soma, 'FM999999999990.000'), to_char(v_lote.peso, 'FM999999999990.000')
                USING ERRCODE = 'ZP001';
        END IF;
    END IF;

    -- Numbers and ids: the order's lock keeps the highest number ours until
    -- the caller's transaction ends.
    SELECT COALESCE(max(d.numero), 0) INTO v_numero
      FROM zelta_pec.pesagem_desossa d
     WHERE d.id_ordem_producao = p.id_ordem_producao;
    v_ids := ARRAY[COALESCE(NULLIF(p.id_pesagem_desossa, 0), nextval('zelta_pec.sq_pesagem_desossa'))];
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
    SELECT v_ids[x.i], p.id_ordem_producao, v_numero + x.i, x.peso, p.sequencial_produto,
           NULLIF(p.id_parametro_lote, 0), v_data, NULLIF(p.id_local_producao, 0), zelta.usuario_conectado(),
           p.nome_terminal, v_forma, NULLIF(p.id_qualidade_carcaca, 0), NULLIF(p.id_tipificacao_gado, 0),
           NULLIF(p.id_especie_gado, 0), v_id_lote, NULLIF(p.id_endereco_almoxarifado, 0),
           NULLIF(p.id_registro_abate, 0), p.etiqueta_rastreabilidade,
           CASE WHEN p.banda IN (1, 2) THEN p.banda END, COALESCE(p.tara_gancheira, 0),
           COALESCE(p.tara_carretilha, 0), COALESCE(p.tara_gancheira_produto, 0),
           COALESCE(p.tara_carretilha_produto, 0), p.tara_balancim, NULLIF(p.id_recipiente_industrial, 0),
           p.peso_recipiente, p.qtde_vara, p.tara_total_vara
      FROM unnest(p.pesos) WITH ORDINALITY AS x (peso, i)
     ORDER BY x.i;

    IF v_id_lote IS NOT NULL THEN
        UPDATE zelta_pcp.lote_entrada
           SET cancelado = 1, data_cancelamento = CURRENT_DATE, usuario_cancelamento = zelta.usuario_conectado()
         WHERE id_lote_entrada = v_id_lote;
        -- A composite box leaves stock with its weighing: its exit booked
        -- (the reversal books the entry back). Nothing for a plain box.
        PERFORM pkg_pesagem_desossa.baixa_composto(p.id_ordem_producao, v_ids[1]);
    END IF;

    RETURN QUERY
    SELECT d.id_pesagem_desossa, d.numero::numeric, d.peso::numeric
      FROM zelta_pec.pesagem_desossa d
     WHERE d.id_pesagem_desossa = ANY (v_ids)
     ORDER BY d.numero;
END
$$;
ALTER FUNCTION pkg_pesagem_desossa.registra_pesagem(pkg_pesagem_desossa.pesagem, varchar) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_pesagem_desossa.registra_pesagem(pkg_pesagem_desossa.pesagem, varchar)
    FROM PUBLIC, zelta_user;

-- The weighings of a group, from the JSON list the station sends.
CREATE FUNCTION pkg_pesagem_desossa.pesagens_de(p_pesagens jsonb) RETURNS SETOF pkg_pesagem_desossa.pesagem
    LANGUAGE plpgsql STABLE
    SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF p_pesagens IS NULL OR jsonb_typeof(p_pesagens) <> 'array' OR jsonb_array_length(p_pesagens) = 0 THEN
        RAISE EXCEPTION 'Nenhuma pesagem informada!' USING ERRCODE = 'ZP001';
    END IF;
    RETURN QUERY SELECT * FROM jsonb_populate_recordset(NULL::pkg_pesagem_desossa.pesagem, p_pesagens);
END
$$;
ALTER FUNCTION pkg_pesagem_desossa.pesagens_de(jsonb) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_pesagem_desossa.pesagens_de(jsonb) FROM PUBLIC, zelta_user;

-- Locks the orders a group records on, in id order: every recording takes
-- its order before any box, so a box of the group read alone elsewhere
-- waits behind the group and never the other way round.
CREATE OR REPLACE FUNCTION pkg_pesagem_desossa.trava_ordens(p_ordens bigint[]) RETURNS void
    LANGUAGE plpgsql
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_ordem bigint;
BEGIN
    FOR v_ordem IN SELECT DISTINCT o FROM unnest(p_ordens) AS o ORDER BY 1 LOOP
        IF v_ordem IS NULL THEN
            RAISE EXCEPTION 'A ordem de produção (nenhuma) não existe.' USING ERRCODE = 'ZP001';
        END IF;
        PERFORM pkg_pesagem_desossa.verifica_ordem_usuario(v_ordem);
        PERFORM 1 FROM zelta_pcp.ordem_producao o WHERE o.id_ordem_producao = v_ordem FOR UPDATE;
    END LOOP;
END
$$;

-- ------------------------------------------------------------ public routines

DROP FUNCTION pkg_pesagem_desossa.grava_pesagem(bigint, bigint, numeric[], bigint, varchar, bigint, bigint, bigint,
    bigint, bigint, bigint, bigint, bigint, varchar, numeric, numeric, numeric, numeric, numeric, numeric, varchar,
    bigint, numeric, numeric, numeric, timestamp);

-- Records one confirmation: a weighing row per weight of p_pesos, numbered
-- from the order's highest number + 1; the first takes p_id_pesagem_desossa
-- (drawn by the station; null draws it here). With a box, the box is
-- written off (and a composite box's exit booked); a carcass piece of a
-- product quartered automatically makes its quarter and box, consumed
-- here. Refuses (plant error, nothing written) whatever the station would
-- refuse (see registra_pesagem). The caller's transaction holds the order
-- and the box locked until it ends.
CREATE FUNCTION pkg_pesagem_desossa.grava_pesagem(
    p_id_ordem_producao bigint, p_id_pesagem_desossa bigint, p_pesos numeric[], p_sequencial_produto bigint,
    p_forma_entrada varchar, p_id_lote_entrada bigint, p_id_endereco_almoxarifado bigint,
    p_id_parametro_lote bigint, p_id_local_producao bigint, p_id_especie_gado bigint,
    p_id_tipificacao_gado bigint, p_id_qualidade_carcaca bigint, p_id_registro_abate bigint,
    p_etiqueta_rastreabilidade varchar, p_banda numeric, p_tara_gancheira numeric, p_tara_carretilha numeric,
    p_tara_gancheira_produto numeric, p_tara_carretilha_produto numeric, p_tara_balancim numeric,
    p_nome_terminal varchar, p_id_recipiente_industrial bigint, p_peso_recipiente numeric,
    p_qtde_vara numeric, p_tara_total_vara numeric, p_data_movimento timestamp,
    p_quarteio_automatico boolean DEFAULT false, p_tipo_peca numeric DEFAULT NULL,
    p_id_tabela_pcp_tendal bigint DEFAULT NULL)
    RETURNS TABLE (id_pesagem_desossa bigint, numero numeric, peso numeric)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    RETURN QUERY SELECT * FROM pkg_pesagem_desossa.registra_pesagem(ROW(
        p_id_ordem_producao, p_id_pesagem_desossa, p_pesos, p_sequencial_produto, p_forma_entrada,
        p_id_lote_entrada, p_id_endereco_almoxarifado, p_id_parametro_lote, p_id_local_producao, p_id_especie_gado,
        p_id_tipificacao_gado, p_id_qualidade_carcaca, p_id_registro_abate, p_etiqueta_rastreabilidade, p_banda,
        p_tara_gancheira, p_tara_carretilha, p_tara_gancheira_produto, p_tara_carretilha_produto, p_tara_balancim,
        p_nome_terminal, p_id_recipiente_industrial, p_peso_recipiente, p_qtde_vara, p_tara_total_vara,
        p_data_movimento, p_quarteio_automatico, p_tipo_peca, p_id_tabela_pcp_tendal)::pkg_pesagem_desossa.pesagem,
        NULL);
END
$$;
ALTER FUNCTION pkg_pesagem_desossa.grava_pesagem(bigint, bigint, numeric[], bigint, varchar, bigint, bigint, bigint,
    bigint, bigint, bigint, bigint, bigint, varchar, numeric, numeric, numeric, numeric, numeric, numeric, varchar,
    bigint, numeric, numeric, numeric, timestamp, boolean, numeric, bigint) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_pesagem_desossa.grava_pesagem(bigint, bigint, numeric[], bigint, varchar, bigint, bigint,
    bigint, bigint, bigint, bigint, bigint, bigint, varchar, numeric, numeric, numeric, numeric, numeric, numeric,
    varchar, bigint, numeric, numeric, numeric, timestamp, boolean, numeric, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_pesagem_desossa.grava_pesagem(bigint, bigint, numeric[], bigint, varchar, bigint,
    bigint, bigint, bigint, bigint, bigint, bigint, bigint, varchar, numeric, numeric, numeric, numeric, numeric,
    numeric, varchar, bigint, numeric, numeric, numeric, timestamp, boolean, numeric, bigint) TO zelta_user;

-- Records a hook rack: its orders locked, the rack and its boxes locked and
-- checked to be the boxes the station read (p_caixas, by number), one
-- weighing for each box of the rack and none for any other box, every
-- weighing checked as one of its own, the rack dismantled. All or nothing.
CREATE FUNCTION pkg_pesagem_desossa.grava_gancheira(p_id_gancheira bigint, p_caixas varchar[], p_pesagens jsonb)
    RETURNS TABLE (id_pesagem_desossa bigint, numero numeric, peso numeric)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    v_pesagens pkg_pesagem_desossa.pesagem[];
    v_p        pkg_pesagem_desossa.pesagem;
BEGIN
    SELECT array_agg(x ORDER BY x.id_lote_entrada) INTO v_pesagens FROM pkg_pesagem_desossa.pesagens_de(p_pesagens) x;
    PERFORM pkg_pesagem_desossa.trava_ordens(ARRAY(SELECT x.id_ordem_producao FROM unnest(v_pesagens) x));
    PERFORM pkg_pesagem_desossa.desmonta_gancheira(p_id_gancheira, p_caixas);
    IF ARRAY(SELECT x.id_lote_entrada FROM unnest(v_pesagens) x ORDER BY 1)
       IS DISTINCT FROM ARRAY(SELECT l.id_lote_entrada FROM zelta_pcp.lote_entrada l
                               WHERE l.id_gancheira = p_id_gancheira ORDER BY 1) THEN
        RAISE EXCEPTION 'As caixas da Gancheira % foram alteradas durante a leitura! Leia a etiqueta novamente.',
            p_id_gancheira USING ERRCODE = 'ZP001';
    END IF;
    FOREACH v_p IN ARRAY v_pesagens LOOP
        RETURN QUERY SELECT * FROM pkg_pesagem_desossa.registra_pesagem(v_p, 'G');
    END LOOP;
END
$$;
ALTER FUNCTION pkg_pesagem_desossa.grava_gancheira(bigint, varchar[], jsonb) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_pesagem_desossa.grava_gancheira(bigint, varchar[], jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_pesagem_desossa.grava_gancheira(bigint, varchar[], jsonb) TO zelta_user;

-- Records a pallet (stock boxes read by its label, or a carcass-rail
-- pallet weighed whole with its weight shared): its orders locked, the
-- pallet and its boxes not yet weighed locked and checked to be the boxes
-- read, one weighing for each of them and none for any other box, every
-- weighing checked as one of its own, the pallet dismantled. All or nothing.
CREATE FUNCTION pkg_pesagem_desossa.grava_pallet(p_id_pallet bigint, p_caixas varchar[], p_pesagens jsonb)
    RETURNS TABLE (id_pesagem_desossa bigint, numero numeric, peso numeric)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    v_pesagens pkg_pesagem_desossa.pesagem[];
    v_p        pkg_pesagem_desossa.pesagem;
BEGIN
    SELECT array_agg(x) INTO v_pesagens FROM pkg_pesagem_desossa.pesagens_de(p_pesagens) x;
    PERFORM pkg_pesagem_desossa.trava_ordens(ARRAY(SELECT x.id_ordem_producao FROM unnest(v_pesagens) x));
    PERFORM pkg_pesagem_desossa.desmonta_pallet(p_id_pallet, p_caixas);
    IF ARRAY(SELECT x.id_lote_entrada FROM unnest(v_pesagens) x ORDER BY 1)
       IS DISTINCT FROM ARRAY(SELECT l.id_lote_entrada FROM zelta_pcp.lote_entrada l
                               WHERE l.id_pallet = p_id_pallet
                                 AND NOT EXISTS (SELECT 1 FROM zelta_pec.pesagem_desossa d
                                                  WHERE d.id_lote_entrada = l.id_lote_entrada)
                               ORDER BY 1) THEN
        RAISE EXCEPTION 'As caixas do Pallet % foram alteradas durante a leitura! Leia a etiqueta novamente.',
            p_id_pallet USING ERRCODE = 'ZP001';
    END IF;
    FOREACH v_p IN ARRAY v_pesagens LOOP
        RETURN QUERY SELECT * FROM pkg_pesagem_desossa.registra_pesagem(v_p, 'P');
    END LOOP;
END
$$;
ALTER FUNCTION pkg_pesagem_desossa.grava_pallet(bigint, varchar[], jsonb) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_pesagem_desossa.grava_pallet(bigint, varchar[], jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_pesagem_desossa.grava_pallet(bigint, varchar[], jsonb) TO zelta_user;

-- Records boxes of one lot weighed together: the order locked, the boxes
-- taken merged into the box of the weighed weight (and one of the rest,
-- left in stock), and the weighing of that box, checked as one of its own.
-- The weighing's box and label are the new box's. All or nothing.
CREATE FUNCTION pkg_pesagem_desossa.grava_agrupamento(p_id_ordem_producao bigint, p_caixas bigint[],
                                                      p_peso numeric, p_pesagem jsonb)
    RETURNS TABLE (id_pesagem_desossa bigint, numero numeric, peso numeric)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    v_p    pkg_pesagem_desossa.pesagem;
    v_caixa bigint;
BEGIN
    SELECT x.* INTO v_p FROM pkg_pesagem_desossa.pesagens_de(jsonb_build_array(p_pesagem)) x;
    IF v_p.id_ordem_producao IS DISTINCT FROM p_id_ordem_producao
       OR NOT pkg_pesagem_desossa.finito(p_peso)
       OR (SELECT sum(x) FROM unnest(v_p.pesos) x) IS DISTINCT FROM p_peso THEN
        RAISE EXCEPTION 'O Peso da pesagem não confere com o peso agrupado!' USING ERRCODE = 'ZP001';
    END IF;
    PERFORM pkg_pesagem_desossa.trava_ordens(ARRAY[p_id_ordem_producao]);
    v_caixa := pkg_pesagem_desossa.agrupa_caixas(p_id_ordem_producao, p_caixas, p_peso);
    v_p.id_lote_entrada := v_caixa;
    v_p.etiqueta_rastreabilidade := (SELECT l.numero_caixa FROM zelta_pcp.lote_entrada l
                                      WHERE l.id_lote_entrada = v_caixa);
    RETURN QUERY SELECT * FROM pkg_pesagem_desossa.registra_pesagem(v_p, 'A');
END
$$;
ALTER FUNCTION pkg_pesagem_desossa.grava_agrupamento(bigint, bigint[], numeric, jsonb) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_pesagem_desossa.grava_agrupamento(bigint, bigint[], numeric, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_pesagem_desossa.grava_agrupamento(bigint, bigint[], numeric, jsonb) TO zelta_user;

-- Boxes of one lot merged for one weighing (grava_agrupamento): every box
-- taken is locked and checked as stock the order may consume (a blocked
-- or expired box is never merged into a fresh one), all of one product the
-- order takes; then as before: the least set that reaches the weight, the
-- boxes written off and made into the box of the weighed weight and one of
-- the rest, a pallet left without boxes dismantled.
CREATE OR REPLACE FUNCTION pkg_pesagem_desossa.agrupa_caixas(p_id_ordem_producao bigint, p_caixas bigint[],
                                                             p_peso numeric)
    RETURNS bigint
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_caixa   zelta_pcp.lote_entrada;
    v_id      bigint;
    v_produto bigint;
    v_soma    numeric := 0;
    v_ultimo  numeric := 0;
    v_base    bigint;
    v_novo    bigint;
    v_resto   bigint;
    v_peso    numeric;
    v_numero  varchar;
BEGIN
    PERFORM pkg_pesagem_desossa.verifica_ordem_usuario(p_id_ordem_producao);
    IF p_peso IS NULL OR NOT pkg_pesagem_desossa.finito(p_peso) OR p_peso <= 0 OR cardinality(p_caixas) IS NULL
       OR EXISTS (SELECT 1 FROM unnest(p_caixas) c WHERE c IS NULL)
       OR (SELECT count(DISTINCT c) FROM unnest(p_caixas) c) <> cardinality(p_caixas) THEN
        RAISE EXCEPTION 'O Peso deve ser maior que zero!' USING ERRCODE = 'ZP001';
    END IF;
    FOR v_id IN SELECT c FROM unnest(p_caixas) c ORDER BY c LOOP
        v_caixa := pkg_pesagem_desossa.verifica_caixa(v_id, p_id_ordem_producao, NULL);
        IF v_produto IS NOT NULL AND v_caixa.sequencial_produto IS DISTINCT FROM v_produto THEN
            RAISE EXCEPTION 'As etiquetas agrupadas são de produtos diferentes!' USING ERRCODE = 'ZP001';
        END IF;
        v_produto := v_caixa.sequencial_produto;
    END LOOP;
    IF NOT pkg_pesagem_desossa.produto_da_ordem(p_id_ordem_producao, v_produto) THEN
        RAISE EXCEPTION 'O Produto % não está cadastrado como Matéria-Prima na OP %! Verifique!',
            (SELECT pr.codigo_produto FROM zelta_ven.produto pr WHERE pr.sequencial_produto = v_produto),
            (SELECT o.id_tabela_pcp FROM zelta_pcp.ordem_producao o WHERE o.id_ordem_producao = p_id_ordem_producao)
            USING ERRCODE = 'ZP001';
    END IF;
    SELECT sum(l.peso), max(l.id_lote_entrada) INTO v_soma, v_base
      FROM zelta_pcp.lote_entrada l WHERE l.id_lote_entrada = ANY (p_caixas);
    SELECT l.peso INTO v_ultimo FROM zelta_pcp.lote_entrada l WHERE l.id_lote_entrada = p_caixas[cardinality(p_caixas)];
    IF v_soma < p_peso OR v_soma - v_ultimo >= p_peso THEN
        RAISE EXCEPTION 'O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!'
            USING ERRCODE = 'ZP001';
    END IF;
    IF cardinality(p_caixas) = 1 AND v_soma = p_peso THEN
        RETURN p_caixas[1];
    END IF;

    UPDATE zelta_pcp.lote_entrada
       SET cancelado = 1, data_cancelamento = LOCALTIMESTAMP(0), usuario_cancelamento = zelta.usuario_conectado()
     WHERE id_lote_entrada = ANY (p_caixas);
    FOREACH v_peso IN ARRAY ARRAY[p_peso, v_soma - p_peso] LOOP
        CONTINUE WHEN v_peso <= 0;
        SELECT pkg_retorno_desossa.gera_numero_caixa(l.id_linha_producao) INTO v_numero
          FROM zelta_pcp.lote_entrada l WHERE l.id_lote_entrada = v_base;
        IF v_numero IS NULL THEN
            RAISE EXCEPTION 'Falha na geração da nova pesagem!' USING ERRCODE = 'ZP001';
        END IF;
        v_resto := nextval('zelta_pcp.sq_lote_entrada');
        INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso,
                                            quantidade, tipo_movimento, especie_movimento, data_validade,
                                            codigo_almoxarifado, id_endereco_almoxarifado, id_parametro_lote,
                                            id_tabela_pcp, id_item_tabela_pcp, id_pallet, id_item_recepcao_produto,
                                            data_abate, codigo_sif, id_linha_producao, id_rastreio_origem,
                                            procedencia, origem, data_etiqueta, usuario)
        SELECT v_resto, v_numero, l.data_producao, l.sequencial_produto, v_peso, 1, l.tipo_movimento,
               l.especie_movimento, l.data_validade, l.codigo_almoxarifado, l.id_endereco_almoxarifado,
               l.id_parametro_lote, l.id_tabela_pcp, l.id_item_tabela_pcp, l.id_pallet, l.id_item_recepcao_produto,
               l.data_abate, l.codigo_sif, l.id_linha_producao, l.id_rastreio_origem, l.procedencia, l.origem,
               LOCALTIMESTAMP(0), zelta.usuario_conectado()
          FROM zelta_pcp.lote_entrada l WHERE l.id_lote_entrada = v_base;
        IF v_novo IS NULL THEN
            v_novo := v_resto;
        END IF;
    END LOOP;
    UPDATE zelta_pcp.pallet p
       SET data_desmontagem = LOCALTIMESTAMP(0), usuario_desmontagem = zelta.usuario_conectado()
     WHERE p.data_desmontagem IS NULL
       AND p.id_pallet IN (SELECT l.id_pallet FROM zelta_pcp.lote_entrada l WHERE l.id_lote_entrada = ANY (p_caixas))
       AND NOT EXISTS (SELECT 1 FROM zelta_pcp.lote_entrada l
                        WHERE l.id_pallet = p.id_pallet AND l.cancelado = 0 AND l.expedido = 0
                          AND l.id_lote_entrada <> v_novo);
    RETURN v_novo;
END
$$;

-- ------------------------------------------------------------ pieces only the recordings call

-- Dismantling, merging, quartering, composite exits and lock helpers are
-- steps of a recording: an operator calling one alone could dismantle a
-- rack or pallet with its boxes still in stock, launder blocked or expired
-- boxes into new ones, or leave a box no weighing consumes.
REVOKE EXECUTE ON FUNCTION pkg_pesagem_desossa.desmonta_gancheira(bigint, varchar[]) FROM zelta_user;
REVOKE EXECUTE ON FUNCTION pkg_pesagem_desossa.desmonta_pallet(bigint, varchar[]) FROM zelta_user;
REVOKE EXECUTE ON FUNCTION pkg_pesagem_desossa.agrupa_caixas(bigint, bigint[], numeric) FROM zelta_user;
REVOKE EXECUTE ON FUNCTION pkg_pesagem_desossa.gera_quarteio_automatico(bigint, bigint, numeric, numeric, bigint,
    numeric, numeric, bigint, varchar) FROM zelta_user;
REVOKE EXECUTE ON FUNCTION pkg_pesagem_desossa.baixa_composto(bigint, bigint) FROM zelta_user;
REVOKE EXECUTE ON FUNCTION pkg_pesagem_desossa.trava_ordens(bigint[]) FROM zelta_user;
REVOKE EXECUTE ON FUNCTION pkg_pesagem_desossa.trava_peca(bigint, varchar, bigint) FROM zelta_user;
