-- A weighing whose box has had raw material returned from it is not
-- reversed: the box would go back in stock whole while its return box
-- stays in stock too, the same meat counted twice. The return box has its
-- own label and may be weighed or shipped by now, so it is not undone
-- behind the operator's back: the returns are reversed first (at the return
-- window, which checks the return box is still unused), then the weighing.
--
-- The reversal so far becomes the step after this check. The order, then
-- the rack, then the boxes are locked in the order the reversal locks them;
-- a return is recorded only under the lock of the box it was read from, so
-- none can appear between this check and the reversal.

ALTER FUNCTION pkg_pesagem_desossa.estorna_pesagem(bigint, bigint, bigint) RENAME TO estorna_pesagem_base;
REVOKE ALL ON FUNCTION pkg_pesagem_desossa.estorna_pesagem_base(bigint, bigint, bigint) FROM PUBLIC, zelta_user;

CREATE FUNCTION pkg_pesagem_desossa.estorna_pesagem(p_id_ordem_producao bigint, p_id_pesagem_desossa bigint,
                                                    p_id_gancheira bigint)
    RETURNS TABLE (id_pesagem_desossa bigint, numero numeric)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    v_caixas   bigint[];
    v_retornos varchar;
BEGIN
    PERFORM pkg_pesagem_desossa.verifica_ordem_usuario(p_id_ordem_producao);
    PERFORM 1
      FROM zelta_pcp.ordem_producao o
     WHERE o.id_ordem_producao = p_id_ordem_producao
       FOR UPDATE;

    IF p_id_gancheira IS NOT NULL THEN
        PERFORM 1 FROM zelta_pcp.gancheira g WHERE g.id_gancheira = p_id_gancheira FOR UPDATE;
        SELECT array_agg(l.id_lote_entrada) INTO v_caixas
          FROM (SELECT l.id_lote_entrada FROM zelta_pcp.lote_entrada l
                 WHERE l.id_gancheira = p_id_gancheira ORDER BY l.id_lote_entrada FOR UPDATE) l;
    ELSE
        SELECT array_agg(l.id_lote_entrada) INTO v_caixas
          FROM (SELECT l.id_lote_entrada FROM zelta_pcp.lote_entrada l
                 WHERE l.id_lote_entrada = (SELECT d.id_lote_entrada FROM zelta_pec.pesagem_desossa d
                                             WHERE d.id_pesagem_desossa = p_id_pesagem_desossa
                                               AND d.id_ordem_producao = p_id_ordem_producao)
                   FOR UPDATE) l;
    END IF;

    SELECT string_agg(DISTINCT lr.numero_caixa, ', ' ORDER BY lr.numero_caixa) INTO v_retornos
      FROM zelta_pec.entrada_desossa_retorno r
      JOIN zelta_pcp.lote_entrada lr ON lr.id_lote_entrada = r.id_lote_entrada_retorno
     WHERE r.id_lote_entrada_lido = ANY (COALESCE(v_caixas, '{}'));
    IF v_retornos IS NOT NULL THEN
        RAISE EXCEPTION USING ERRCODE = 'ZP001',
            MESSAGE = 'Esta pesagem tem retorno de matéria-prima (caixa ' || v_retornos || ')!' || chr(13)
                || 'Estorne o retorno antes de estornar a pesagem. Estorno não realizado.';
    END IF;

    RETURN QUERY SELECT * FROM pkg_pesagem_desossa.estorna_pesagem_base(p_id_ordem_producao, p_id_pesagem_desossa,
                                                                        p_id_gancheira);
END
$$;
ALTER FUNCTION pkg_pesagem_desossa.estorna_pesagem(bigint, bigint, bigint) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_pesagem_desossa.estorna_pesagem(bigint, bigint, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_pesagem_desossa.estorna_pesagem(bigint, bigint, bigint) TO zelta_user;
