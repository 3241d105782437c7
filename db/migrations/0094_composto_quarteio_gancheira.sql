-- A box received as another product (a composite product: its receiving
-- item has an origin product) leaves stock when a weighing consumes it: an
-- exit of the box in the stock ledger, booked in the weighing's transaction.
-- The reversal of that weighing books the box's entry back, so a weighing
-- and its reversal leave the box's ledger balance as it was. Both rows stand
-- on their own (no weighing id), as the reversal removes the rows tied to
-- the weighings it undoes.
--
-- Called by the station right after recording a weighing of a box. Does
-- nothing for a box that is not composite, one weighed through a carcass
-- label (whose reversal books no entry) or one whose exit is already booked
-- (its last ledger row is such an exit). Refuses (plant error) a weighing
-- that is not the order's, or a box the weighing did not consume.
CREATE FUNCTION pkg_pesagem_desossa.baixa_composto(p_id_ordem_producao bigint, p_id_pesagem_desossa bigint)
    RETURNS bigint
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_pesagem record;
    v_caixa   record;
    v_empresa integer;
    v_ultima  record;
BEGIN
    PERFORM pkg_pesagem_desossa.verifica_ordem_usuario(p_id_ordem_producao);
    SELECT o.codigo_empresa INTO v_empresa
      FROM zelta_pcp.ordem_producao o
     WHERE o.id_ordem_producao = p_id_ordem_producao;
    SELECT d.id_lote_entrada, d.etiqueta_rastreabilidade INTO v_pesagem
      FROM zelta_pec.pesagem_desossa d
     WHERE d.id_pesagem_desossa = p_id_pesagem_desossa
       AND d.id_ordem_producao = p_id_ordem_producao
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Pesagem % não encontrada na ordem %!', p_id_pesagem_desossa, p_id_ordem_producao
            USING ERRCODE = 'ZP001';
    END IF;
    IF v_pesagem.id_lote_entrada IS NULL OR upper(left(COALESCE(v_pesagem.etiqueta_rastreabilidade, ''), 1)) = 'R' THEN
        RETURN NULL;
    END IF;
    SELECT l.id_lote_entrada, l.numero_caixa, l.especie_movimento, l.tipo_movimento, l.peso, l.sequencial_produto,
           l.id_parametro_lote, l.id_linha_producao, l.cancelado,
           COALESCE(l.codigo_almoxarifado, 0) AS codigo_almoxarifado,
           CASE WHEN p.apuracao_quantidade_expedida = 1 THEN l.quantidade ELSE 1 END AS quantidade,
           irp.sequencial_produto_origem
      INTO v_caixa
      FROM zelta_pcp.lote_entrada l
      JOIN zelta_ven.produto p ON p.sequencial_produto = l.sequencial_produto
      LEFT JOIN zelta_ven.item_recepcao_produto irp ON irp.id_item_recepcao_produto = l.id_item_recepcao_produto
     WHERE l.id_lote_entrada = v_pesagem.id_lote_entrada
       FOR UPDATE OF l;
    IF v_caixa.sequencial_produto_origem IS NULL THEN
        RETURN NULL;
    END IF;
    IF v_caixa.cancelado IS DISTINCT FROM 1 THEN
        RAISE EXCEPTION 'A caixa % não foi baixada por esta pesagem!', v_caixa.numero_caixa USING ERRCODE = 'ZP001';
    END IF;
    SELECT c.operacao, c.id_pesagem_desossa INTO v_ultima
      FROM zelta_ven.conta_corrente_produto c
     WHERE c.id_lote_entrada = v_caixa.id_lote_entrada
     ORDER BY c.id_conta_corrente_produto DESC
     LIMIT 1;
    IF FOUND AND v_ultima.operacao = 'S' AND v_ultima.id_pesagem_desossa IS NULL THEN
        RETURN NULL;
    END IF;
    RETURN pkg_lote_entrada.incluir_conta_corrente(LOCALTIMESTAMP, v_caixa.especie_movimento, v_caixa.id_lote_entrada,
        v_caixa.peso, v_caixa.sequencial_produto, v_caixa.tipo_movimento, v_caixa.numero_caixa, 0, 0, 0, v_empresa,
        v_caixa.id_parametro_lote, v_caixa.quantidade, v_caixa.id_linha_producao, v_caixa.codigo_almoxarifado, 0, 0,
        'S', NULL);
END
$$;
ALTER FUNCTION pkg_pesagem_desossa.baixa_composto(bigint, bigint) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_pesagem_desossa.baixa_composto(bigint, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_pesagem_desossa.baixa_composto(bigint, bigint) TO zelta_user;

-- Traceability compositions: a product made of carcass pieces names its
-- component products. A component whose material belongs to a raw-material
-- family stands for the piece of that family's traceability reference, so
-- reading a label of the product also reads those pieces of the carcass side.
CREATE TABLE zelta_ven.composicao_rastreabilidade (
    sequencial_produto        bigint NOT NULL REFERENCES zelta_ven.produto,
    sequencial_produto_filho  bigint NOT NULL REFERENCES zelta_ven.produto,
    PRIMARY KEY (sequencial_produto, sequencial_produto_filho)
);
CREATE TABLE zelta_pcp.familia_materia_prima (
    id_familia       bigint NOT NULL REFERENCES zelta_pcp.familia,
    codigo_material  bigint NOT NULL REFERENCES zelta_mat.material,
    PRIMARY KEY (id_familia, codigo_material)
);
CREATE INDEX familia_materia_prima_material ON zelta_pcp.familia_materia_prima (codigo_material);
GRANT SELECT ON zelta_ven.composicao_rastreabilidade, zelta_pcp.familia_materia_prima TO zelta_user;
