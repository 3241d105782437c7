-- Carcass pieces read by their traceability labels and hook racks of boxes.
-- A traceability label is weighed once per order: the recording locks the
-- slaughter record and refuses a label the order already weighed, and the
-- index makes a duplicate impossible even across stations. A rack of boxes
-- is dismantled in the same transaction that records its boxes, under the
-- rack's lock, and only when it still holds the boxes the station checked.

-- Labels are stored in their normal form (band as a digit). Only carcass
-- pieces weighed as such (no box): the pieces of one box share its label,
-- and a box is consumed once by its own lock.
CREATE UNIQUE INDEX pesagem_desossa_ordem_etiqueta ON zelta_pec.pesagem_desossa (id_ordem_producao, etiqueta_rastreabilidade)
    WHERE id_lote_entrada IS NULL AND etiqueta_rastreabilidade LIKE 'R%' AND length(etiqueta_rastreabilidade) = 16;

-- Locks the slaughter record of a carcass piece for the caller's transaction
-- and refuses (plant error) a record that does not exist or a label the
-- order already weighed under either form of its band.
CREATE FUNCTION pkg_pesagem_desossa.trava_peca(p_id_registro_abate bigint, p_etiqueta varchar,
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
ALTER FUNCTION pkg_pesagem_desossa.trava_peca(bigint, varchar, bigint) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_pesagem_desossa.trava_peca(bigint, varchar, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_pesagem_desossa.trava_peca(bigint, varchar, bigint) TO zelta_user;

-- Dismantles a rack in the caller's transaction: locks the rack and its
-- boxes, and refuses (plant error) a rack of another company, one already
-- dismantled, or one whose boxes are no longer exactly p_caixas.
CREATE FUNCTION pkg_pesagem_desossa.desmonta_gancheira(p_id_gancheira bigint, p_caixas varchar[]) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_rack   record;
    v_caixas varchar[];
BEGIN
    SELECT g.codigo_empresa, g.data_desmontagem, g.usuario_desmontagem INTO v_rack
      FROM zelta_pcp.gancheira g
     WHERE g.id_gancheira = p_id_gancheira
       FOR UPDATE;
    IF NOT FOUND OR zelta.permissao_empresa(v_rack.codigo_empresa) <> 1 THEN
        RAISE EXCEPTION 'A Etiqueta de Gancheira não Encontrada no Sistema! ' USING ERRCODE = 'ZP001';
    END IF;
    IF v_rack.data_desmontagem IS NOT NULL THEN
        RAISE EXCEPTION 'Etiqueta da Gancheira já foi desmontada em % pelo usuário %! ',
            to_char(v_rack.data_desmontagem, 'DD/MM/YYYY HH24:MI:SS'), v_rack.usuario_desmontagem
            USING ERRCODE = 'ZP001';
    END IF;
    SELECT array_agg(l.numero_caixa ORDER BY l.numero_caixa) INTO v_caixas
      FROM (SELECT l.numero_caixa FROM zelta_pcp.lote_entrada l
             WHERE l.id_gancheira = p_id_gancheira
             ORDER BY l.id_lote_entrada
               FOR UPDATE) l;
    IF v_caixas IS DISTINCT FROM (SELECT array_agg(c ORDER BY c) FROM unnest(p_caixas) AS c) THEN
        RAISE EXCEPTION 'As caixas da Gancheira % foram alteradas durante a leitura! Leia a etiqueta novamente.',
            p_id_gancheira USING ERRCODE = 'ZP001';
    END IF;
    UPDATE zelta_pcp.gancheira
       SET data_desmontagem = LOCALTIMESTAMP(0), usuario_desmontagem = zelta.usuario_conectado()
     WHERE id_gancheira = p_id_gancheira;
END
$$;
ALTER FUNCTION pkg_pesagem_desossa.desmonta_gancheira(bigint, varchar[]) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_pesagem_desossa.desmonta_gancheira(bigint, varchar[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_pesagem_desossa.desmonta_gancheira(bigint, varchar[]) TO zelta_user;
