-- Recordings lock the order before the box (grava_pesagem). A group read as
-- one (a hook rack, a pallet, boxes grouped by lot) locks its rack or pallet
-- and boxes in its own statement before its weighings: it takes the orders
-- it records on first, here, so that a box of the group read alone at
-- another station meanwhile waits behind it instead of closing a cycle
-- (order held by one, box by the other). Orders are locked in id order.
CREATE FUNCTION pkg_pesagem_desossa.trava_ordens(p_ordens bigint[]) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_ordem bigint;
BEGIN
    FOR v_ordem IN SELECT DISTINCT o FROM unnest(p_ordens) AS o WHERE o IS NOT NULL ORDER BY 1 LOOP
        PERFORM pkg_pesagem_desossa.verifica_ordem_usuario(v_ordem);
        PERFORM 1 FROM zelta_pcp.ordem_producao o WHERE o.id_ordem_producao = v_ordem FOR UPDATE;
    END LOOP;
END
$$;
ALTER FUNCTION pkg_pesagem_desossa.trava_ordens(bigint[]) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_pesagem_desossa.trava_ordens(bigint[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_pesagem_desossa.trava_ordens(bigint[]) TO zelta_user;
