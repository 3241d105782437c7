-- Stock pallets read by their own label ('P'): the station checks every box
-- still to be weighed, then records them all and dismantles the pallet in
-- one transaction. The pallet's row lock makes the pallet taken once, by one
-- station, and the lock on its boxes (taken again by each recording, which
-- refuses a box no longer in stock or already weighed) makes each box
-- consumed once, also when read alone elsewhere meanwhile.

-- Locks the pallet and its boxes not yet weighed for the caller's
-- transaction and marks the pallet dismantled. Refuses (plant error) a
-- pallet not found or already dismantled, and one whose boxes not yet
-- weighed are no longer the boxes the station checked.
CREATE FUNCTION pkg_pesagem_desossa.desmonta_pallet(p_id_pallet bigint, p_caixas varchar[]) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_pallet record;
    v_caixas varchar[];
BEGIN
    SELECT p.codigo_empresa, p.data_desmontagem INTO v_pallet
      FROM zelta_pcp.pallet p
     WHERE p.id_pallet = p_id_pallet
       FOR UPDATE;
    IF NOT FOUND OR zelta.permissao_empresa(v_pallet.codigo_empresa) <> 1
       OR v_pallet.data_desmontagem IS NOT NULL THEN
        RAISE EXCEPTION 'Não foi encontrado o Pallet %, verifique se o mesmo foi desmontado!', p_id_pallet
            USING ERRCODE = 'ZP001';
    END IF;
    SELECT array_agg(l.numero_caixa ORDER BY l.numero_caixa) INTO v_caixas
      FROM (SELECT l.numero_caixa FROM zelta_pcp.lote_entrada l
             WHERE l.id_pallet = p_id_pallet
               AND NOT EXISTS (SELECT 1 FROM zelta_pec.pesagem_desossa d
                                WHERE d.id_lote_entrada = l.id_lote_entrada)
             ORDER BY l.id_lote_entrada
               FOR UPDATE) l;
    IF v_caixas IS NULL OR cardinality(p_caixas) = 0
       OR v_caixas IS DISTINCT FROM (SELECT array_agg(c ORDER BY c) FROM unnest(p_caixas) AS c) THEN
        RAISE EXCEPTION 'As caixas do Pallet % foram alteradas durante a leitura! Leia a etiqueta novamente.',
            p_id_pallet USING ERRCODE = 'ZP001';
    END IF;
    UPDATE zelta_pcp.pallet
       SET data_desmontagem = LOCALTIMESTAMP(0), usuario_desmontagem = zelta.usuario_conectado()
     WHERE id_pallet = p_id_pallet;
END
$$;
ALTER FUNCTION pkg_pesagem_desossa.desmonta_pallet(bigint, varchar[]) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_pesagem_desossa.desmonta_pallet(bigint, varchar[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_pesagem_desossa.desmonta_pallet(bigint, varchar[]) TO zelta_user;

-- Product lines: a line of origin 'T' holds the products cut on the
-- carcass rail. A pallet whose boxes not yet weighed are all of such
-- products is weighed whole on the scale, its weight shared over its boxes.
CREATE TABLE zelta_ven.linha (
    sequencial_linha       bigint        PRIMARY KEY,
    descricao              varchar(60)   NOT NULL,
    origem                 varchar(1)
);
ALTER TABLE zelta_ven.produto ADD COLUMN IF NOT EXISTS sequencial_linha bigint REFERENCES zelta_ven.linha;

-- Boxes of one product grouped by lot ("OP" label: of a production table;
-- "RP": of a receiving) weighed whole: the station lists the boxes in stock
-- and takes, in that order, as many as the weighed weight needs. Locks the
-- boxes taken and checks them again (in stock, not weighed, the least set
-- that reaches the weight); a box whose label weight is the weight is the
-- box itself. Otherwise the boxes taken are written off and become two new
-- boxes, numbered afresh and copying the newest box taken: one of the
-- weighed weight, returned for the caller's weighing to consume, and one of
-- the rest (when there is any) left in stock. A pallet left without boxes in
-- stock is dismantled. Refuses (plant error) when a box was taken meanwhile.
CREATE FUNCTION pkg_pesagem_desossa.agrupa_caixas(p_id_ordem_producao bigint, p_caixas bigint[], p_peso numeric)
    RETURNS bigint
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_caixa   record;
    v_soma    numeric := 0;
    v_ultimo  numeric := 0;
    v_qtde    integer := 0;
    v_base    bigint;
    v_novo    bigint;
    v_resto   bigint;
    v_numero  varchar;
BEGIN
    PERFORM pkg_pesagem_desossa.verifica_ordem_usuario(p_id_ordem_producao);
    IF p_peso IS NULL OR p_peso <= 0 OR cardinality(p_caixas) IS NULL THEN
        RAISE EXCEPTION 'O Peso deve ser maior que zero!' USING ERRCODE = 'ZP001';
    END IF;
    FOR v_caixa IN
        SELECT l.id_lote_entrada, l.peso, l.cancelado, l.expedido, l.id_item_pedido_lote, a.codigo_empresa,
               EXISTS (SELECT 1 FROM zelta_pec.pesagem_desossa d WHERE d.id_lote_entrada = l.id_lote_entrada) AS pesada
          FROM zelta_pcp.lote_entrada l
          JOIN zelta_mat.almoxarifado a ON a.codigo_almoxarifado = l.codigo_almoxarifado
         WHERE l.id_lote_entrada = ANY (p_caixas)
         ORDER BY l.id_lote_entrada
           FOR UPDATE OF l
    LOOP
        IF v_caixa.cancelado = 1 OR v_caixa.expedido = 1 OR v_caixa.id_item_pedido_lote IS NOT NULL
           OR v_caixa.pesada OR zelta.permissao_empresa(v_caixa.codigo_empresa) <> 1 THEN
            RAISE EXCEPTION 'Etiqueta não localizada no estoque!' USING ERRCODE = 'ZP001';
        END IF;
        v_qtde := v_qtde + 1;
    END LOOP;
    IF v_qtde <> cardinality(p_caixas) THEN
        RAISE EXCEPTION 'Etiqueta não localizada no estoque!' USING ERRCODE = 'ZP001';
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
    FOR v_caixa IN SELECT unnest(ARRAY[p_peso, v_soma - p_peso]) AS peso LOOP
        CONTINUE WHEN v_caixa.peso <= 0;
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
        SELECT v_resto, v_numero, l.data_producao, l.sequencial_produto, v_caixa.peso, 1, l.tipo_movimento,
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
ALTER FUNCTION pkg_pesagem_desossa.agrupa_caixas(bigint, bigint[], numeric) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_pesagem_desossa.agrupa_caixas(bigint, bigint[], numeric) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_pesagem_desossa.agrupa_caixas(bigint, bigint[], numeric) TO zelta_user;
