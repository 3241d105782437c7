-- A pallet marked for automatic dismantling (pallet.desmontar_automatico = 1)
-- is dismantled as soon as one of its boxes is read alone at the station:
-- the box has left the pallet. Only such a pallet, still assembled, of a
-- company the caller may work for, and only for a box still in stock; the
-- pallet's row is locked so two stations reading its boxes dismantle it once.
CREATE FUNCTION pkg_pesagem_desossa.desmonta_pallet_automatico(p_id_lote_entrada bigint) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_pallet bigint;
BEGIN
    SELECT p.id_pallet INTO v_pallet
      FROM zelta_pcp.lote_entrada l
      JOIN zelta_pcp.pallet p ON p.id_pallet = l.id_pallet
     WHERE l.id_lote_entrada = p_id_lote_entrada
       AND l.cancelado = 0 AND l.expedido = 0
       AND p.desmontar_automatico = 1
       AND p.data_desmontagem IS NULL
       AND zelta.permissao_empresa(p.codigo_empresa) = 1
       FOR UPDATE OF p;
    IF FOUND THEN
        UPDATE zelta_pcp.pallet
           SET data_desmontagem = LOCALTIMESTAMP(0), usuario_desmontagem = zelta.usuario_conectado()
         WHERE id_pallet = v_pallet AND data_desmontagem IS NULL;
    END IF;
END
$$;
ALTER FUNCTION pkg_pesagem_desossa.desmonta_pallet_automatico(bigint) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_pesagem_desossa.desmonta_pallet_automatico(bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_pesagem_desossa.desmonta_pallet_automatico(bigint) TO zelta_user;
