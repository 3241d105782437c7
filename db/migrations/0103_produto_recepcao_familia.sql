-- The recording checks the product and the box as the station does before
-- it asks to record: an order tied to a receiving takes only products that
-- receiving brought and only boxes it received; with stock control by
-- family, only products of the table's family (a leftover of the table
-- excepted where yield is not controlled). And the recording holds the
-- order's table, so a table concluded while a recording waited is seen
-- concluded.

-- Raises the refusal the station shows for the product or the box.
-- Internal: reached only through the recording.
CREATE FUNCTION pkg_pesagem_desossa.verifica_produto(p_id_ordem_producao bigint, p_sequencial_produto bigint,
                                                     p_id_lote_entrada bigint)
    RETURNS void
    LANGUAGE plpgsql STABLE
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_ordem    record;
    v_recepcao bigint;
    v_codigo   varchar;
BEGIN
    SELECT o.id_tabela_pcp, o.id_recepcao_produto, t.id_familia, f.descricao AS familia,
           z.versao_controle_estoque, z.utiliza_rendimento
      INTO v_ordem
      FROM zelta_pcp.ordem_producao o
      JOIN zelta_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
      LEFT JOIN zelta_pcp.familia f ON f.id_familia = t.id_familia
      LEFT JOIN zelta.config_zelta z ON true
     WHERE o.id_ordem_producao = p_id_ordem_producao;
    SELECT pr.codigo_produto::varchar INTO v_codigo
      FROM zelta_ven.produto pr WHERE pr.sequencial_produto = p_sequencial_produto;

    IF COALESCE(v_ordem.id_recepcao_produto, 0) <> 0 THEN
        -- A box goes only to the order of the receiving it came in.
        IF p_id_lote_entrada IS NOT NULL THEN
            SELECT irp.id_recepcao_produto INTO v_recepcao
              FROM zelta_pcp.lote_entrada le
              JOIN zelta_ven.item_recepcao_produto irp ON irp.id_item_recepcao_produto = le.id_item_recepcao_produto
             WHERE le.id_lote_entrada = p_id_lote_entrada;
            IF v_recepcao IS NULL THEN
                RAISE EXCEPTION 'Esta etiqueta não possui entrada de Recepção Física e a matéria-prima está com a Recepção ( %) ',
                    v_ordem.id_recepcao_produto USING ERRCODE = 'ZP001';
            ELSIF v_recepcao <> v_ordem.id_recepcao_produto THEN
                RAISE EXCEPTION 'Esta etiqueta possui entrada de Recepção Física (%) e a matéria-prima Informada está com à ( %) ',
                    v_recepcao, v_ordem.id_recepcao_produto USING ERRCODE = 'ZP001';
            END IF;
        END IF;
        -- The product: one the receiving brought, as itself or its material.
        IF NOT EXISTS (SELECT 1 FROM zelta_ven.item_recepcao_produto irp
                        WHERE irp.id_recepcao_produto = v_ordem.id_recepcao_produto
                          AND irp.sequencial_produto = p_sequencial_produto)
           AND NOT EXISTS (SELECT 1 FROM zelta_ven.item_recepcao_material irm
                             JOIN zelta_mat.material m ON m.codigo_material = irm.codigo_material
                            WHERE irm.id_recepcao_produto = v_ordem.id_recepcao_produto
                              AND m.sequencial_produto = p_sequencial_produto) THEN
            RAISE EXCEPTION E'Produto não permitido!\nO lote de matéria prima % da Ordem de Produção % está relacionado à recepção [%] e este produto não foi recepcionado!',
                p_id_ordem_producao, v_ordem.id_tabela_pcp, v_ordem.id_recepcao_produto USING ERRCODE = 'ZP001';
        END IF;
    END IF;

    -- Stock control by family: a product of the table's family; where yield
    -- is not controlled, a leftover of the table as well.
    IF v_ordem.versao_controle_estoque = 1
       AND NOT EXISTS (SELECT 1 FROM zelta_pcp.familia_produto fp
                        WHERE fp.id_familia = v_ordem.id_familia AND fp.sequencial_produto = p_sequencial_produto)
       AND NOT (COALESCE(v_ordem.utiliza_rendimento, 0) <> 1
                AND EXISTS (SELECT 1 FROM zelta_pcp.ordem_producao x
                             WHERE x.id_tabela_pcp = v_ordem.id_tabela_pcp
                               AND x.sequencial_produto = p_sequencial_produto AND x.sobra = 1)) THEN
        RAISE EXCEPTION 'O Produto % não pertence à Família %', COALESCE(v_codigo, '(nenhum)'),
            COALESCE(v_ordem.familia, '') USING ERRCODE = 'ZP001';
    END IF;
END
$$;
ALTER FUNCTION pkg_pesagem_desossa.verifica_produto(bigint, bigint, bigint) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_pesagem_desossa.verifica_produto(bigint, bigint, bigint) FROM PUBLIC, zelta_user;

CREATE OR REPLACE FUNCTION pkg_pesagem_desossa.registra_pesagem(p pkg_pesagem_desossa.pesagem, p_grupo varchar)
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

    -- The order locked, and its table held: a station that waited for
    -- another's recording, or for the table's conclusion, sees both as that
    -- one left them (a table concluded meanwhile refuses the weighing); the
    -- table cannot be concluded under a recording. With the company's
    -- parameters.
    SELECT o.situacao, t.situacao AS situacao_tabela, o.codigo_empresa, COALESCE(r.peso_maximo_pesagem, 5000)
               AS peso_maximo, r.hora_inicio_dia
      INTO v_ordem
      FROM zelta_pcp.ordem_producao o
      JOIN zelta_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
      LEFT JOIN zelta_pcp.parametros r ON r.codigo_empresa = o.codigo_empresa
     WHERE o.id_ordem_producao = p.id_ordem_producao
       FOR UPDATE OF o FOR SHARE OF t;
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

    -- The product against the order's receivings and the table's family,
    -- the box against the order's receiving.
    PERFORM pkg_pesagem_desossa.verifica_produto(p.id_ordem_producao, p.sequencial_produto, v_id_lote);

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
