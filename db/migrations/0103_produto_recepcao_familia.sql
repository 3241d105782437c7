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

-- The recording so far becomes the step after these: the order locked
-- (always before anything else of the recording), its table held so that a
-- conclusion waited for is seen, and the product and the box checked; then
-- the recording as before, which reads the table after the wait.
ALTER FUNCTION pkg_pesagem_desossa.registra_pesagem(pkg_pesagem_desossa.pesagem, varchar)
    RENAME TO registra_pesagem_base;

CREATE FUNCTION pkg_pesagem_desossa.registra_pesagem(p pkg_pesagem_desossa.pesagem, p_grupo varchar)
    RETURNS TABLE (id_pesagem_desossa bigint, numero numeric, peso numeric)
    LANGUAGE plpgsql
    SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    PERFORM pkg_pesagem_desossa.verifica_ordem_usuario(p.id_ordem_producao);
    PERFORM 1
      FROM zelta_pcp.ordem_producao o
      JOIN zelta_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
     WHERE o.id_ordem_producao = p.id_ordem_producao
       FOR UPDATE OF o FOR SHARE OF t;
    PERFORM pkg_pesagem_desossa.verifica_produto(p.id_ordem_producao, p.sequencial_produto,
                                                 NULLIF(p.id_lote_entrada, 0));
    RETURN QUERY SELECT * FROM pkg_pesagem_desossa.registra_pesagem_base(p, p_grupo);
END
$$;
ALTER FUNCTION pkg_pesagem_desossa.registra_pesagem(pkg_pesagem_desossa.pesagem, varchar) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_pesagem_desossa.registra_pesagem(pkg_pesagem_desossa.pesagem, varchar)
    FROM PUBLIC, zelta_user;
