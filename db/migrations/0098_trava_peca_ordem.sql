-- A carcass piece's slaughter record is locked after its order, as every
-- recording locks the order before what it consumes: two stations recording
-- pieces of one carcass on one order (one a rack of pieces, the other a
-- single piece) then wait for each other instead of deadlocking.
CREATE OR REPLACE FUNCTION pkg_pesagem_desossa.trava_peca(p_id_registro_abate bigint, p_etiqueta varchar,
                                                          p_id_ordem_producao bigint) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_banda  varchar := substr(p_etiqueta, 15, 1);
    v_digito varchar;
    v_letra  varchar;
BEGIN
    PERFORM pkg_pesagem_desossa.verifica_ordem_usuario(p_id_ordem_producao);
    PERFORM 1 FROM zelta_pcp.ordem_producao o WHERE o.id_ordem_producao = p_id_ordem_producao FOR UPDATE;
    PERFORM 1 FROM zelta_pec.registro_abate r WHERE r.id_registro_abate = p_id_registro_abate FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Registro Abate (%) não encontrado!', p_id_registro_abate USING ERRCODE = 'ZP001';
    END IF;
    v_digito := left(p_etiqueta, 14)
                || CASE v_banda WHEN 'A' THEN '1' WHEN 'B' THEN '2' ELSE v_banda END || substr(p_etiqueta, 16);
    v_letra := left(p_etiqueta, 14)
               || CASE v_banda WHEN '1' THEN 'A' WHEN '2' THEN 'B' ELSE v_banda END || substr(p_etiqueta, 16);
    IF EXISTS (SELECT 1 FROM zelta_pec.pesagem_desossa d
                WHERE d.id_ordem_producao = p_id_ordem_producao
                  AND d.etiqueta_rastreabilidade IN (v_digito, v_letra)) THEN
        RAISE EXCEPTION 'Etiqueta já Lida!' USING ERRCODE = 'ZP001';
    END IF;
END
$$;
