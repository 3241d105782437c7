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

-- Automatic quartering: a product so marked is quartered at the station
-- when its carcass piece has no quarter yet, where the plant generates
-- stock at slaughter (config_zelta.gerar_estoque_abate = 'X').
ALTER TABLE zelta_ven.produto
    ADD COLUMN IF NOT EXISTS quarteio_automatico numeric(1) NOT NULL DEFAULT 0;

CREATE SCHEMA IF NOT EXISTS pkg_regra_quarteio_automatico;
GRANT USAGE ON SCHEMA pkg_regra_quarteio_automatico TO zelta_user, zelta_owner;

-- 1 when the product is quartered automatically, else 0.
CREATE FUNCTION pkg_regra_quarteio_automatico.produto_quarteio_automatico(p_sequencial_produto bigint)
    RETURNS numeric
    LANGUAGE sql STABLE
    SET search_path = pg_catalog, pg_temp
AS $$
    SELECT COALESCE(max(p.quarteio_automatico), 0)
      FROM zelta_ven.produto p
     WHERE p.sequencial_produto = p_sequencial_produto
       AND EXISTS (SELECT 1 FROM zelta.config_zelta c WHERE c.gerar_estoque_abate = 'X')
$$;
GRANT EXECUTE ON FUNCTION pkg_regra_quarteio_automatico.produto_quarteio_automatico(bigint) TO zelta_user;

-- Quarters a carcass piece for the weighing the caller records in the same
-- transaction: a quarter (origin 'D') of the record, band and piece, and
-- its box (origin 'QA') in the line's production warehouse, numbered from
-- the company's label numbering. Returns the box, which the weighing then
-- consumes. Refuses (plant error) a product not quartered automatically or
-- a piece that already has a live quarter. The slaughter record stays
-- locked until the caller's transaction ends.
CREATE FUNCTION pkg_pesagem_desossa.gera_quarteio_automatico(
    p_id_ordem_producao bigint, p_id_registro_abate bigint, p_banda numeric, p_tipo_peca numeric,
    p_sequencial_produto bigint, p_peso numeric, p_tara numeric, p_id_tabela_pcp_tendal bigint,
    p_nome_terminal varchar)
    RETURNS bigint
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_banda     varchar(1) := CASE p_banda WHEN 1 THEN 'A' WHEN 2 THEN 'B' END;
    v_linha     record;
    v_registro  record;
    v_produto   record;
    v_formato   varchar;
    v_imprime   numeric;
    v_numero    varchar;
    v_quarteio  bigint;
    v_lote      bigint;
BEGIN
    PERFORM pkg_pesagem_desossa.verifica_ordem_usuario(p_id_ordem_producao);
    IF pkg_regra_quarteio_automatico.produto_quarteio_automatico(p_sequencial_produto) <> 1 THEN
        RAISE EXCEPTION 'O produto % não é de quarteio automático.', p_sequencial_produto USING ERRCODE = 'ZP001';
    END IF;
    SELECT r.id_carcaca_pesagem, r.id_endereco_almoxarifado INTO v_registro
      FROM zelta_pec.registro_abate r
     WHERE r.id_registro_abate = p_id_registro_abate
       FOR UPDATE;
    IF NOT FOUND OR v_banda IS NULL OR p_tipo_peca NOT IN (1, 2, 3) THEN
        RAISE EXCEPTION 'Registro Abate (%) não encontrado!', p_id_registro_abate USING ERRCODE = 'ZP001';
    END IF;
    IF EXISTS (SELECT 1 FROM zelta_pcp.quarteio q
                JOIN zelta_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada
               WHERE q.id_registro_abate = p_id_registro_abate AND q.banda = v_banda
                 AND q.tipo_peca = p_tipo_peca AND q.data_estorno IS NULL) THEN
        RAISE EXCEPTION 'Já existe Quarteio para esta Etiqueta!' USING ERRCODE = 'ZP001';
    END IF;
    SELECT l.id_linha_producao, l.codigo_empresa, l.codigo_almoxarifado_producao, l.id_endereco_almoxarifado
      INTO v_linha
      FROM zelta_pcp.ordem_producao o
      JOIN zelta_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
      JOIN zelta_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
     WHERE o.id_ordem_producao = p_id_ordem_producao;
    SELECT p.dias_validade INTO v_produto FROM zelta_ven.produto p WHERE p.sequencial_produto = p_sequencial_produto;
    SELECT n.formato_numero_caixa, n.imprime_empresa INTO v_formato, v_imprime
      FROM zelta_pcp.parametro_numero_etiqueta n
     WHERE n.codigo_empresa = v_linha.codigo_empresa;
    v_formato := COALESCE(NULLIF(v_formato, ''), '00000000');
    v_numero := lpad(nextval('zelta_pcp.sq_numero_caixa')::text, length(v_formato), '0');
    IF v_imprime = 1 THEN
        v_numero := v_numero || lpad(v_linha.id_linha_producao::text, 3, '0');
    END IF;

    v_quarteio := nextval('zelta_pcp.sq_quarteio');
    v_lote := nextval('zelta_pcp.sq_lote_entrada');
    INSERT INTO zelta_pcp.quarteio (id_quarteio, codigo_almoxarifado, id_endereco_almoxarifado, sequencial_produto,
                                    id_carcaca_pesagem, data_movimentacao, peso, tara, usuario_criacao,
                                    id_linha_producao, forma_pesagem, tipo_peca, id_registro_abate, banda, origem,
                                    nome_terminal, id_tabela_pcp)
    VALUES (v_quarteio, v_linha.codigo_almoxarifado_producao,
            COALESCE(v_registro.id_endereco_almoxarifado, v_linha.id_endereco_almoxarifado), p_sequencial_produto,
            v_registro.id_carcaca_pesagem, LOCALTIMESTAMP(0), p_peso, p_tara, zelta.usuario_conectado(),
            v_linha.id_linha_producao, 'Q', p_tipo_peca, p_id_registro_abate, v_banda, 'D', p_nome_terminal,
            p_id_tabela_pcp_tendal);
    INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso,
                                        quantidade, data_validade, tipo_embalagem, reimpressao, producao,
                                        reprocessamento, data_impressa, codigo_almoxarifado, id_endereco_almoxarifado,
                                        quarteio, desossa, origem, data_etiqueta, nome_terminal, id_tabela_pcp,
                                        liberado, id_linha_producao, usuario)
    VALUES (v_lote, v_numero, CURRENT_DATE, p_sequencial_produto, p_peso, 1,
            CURRENT_DATE + COALESCE(v_produto.dias_validade, 0)::integer, 1, 0, 1, 0, CURRENT_DATE,
            v_linha.codigo_almoxarifado_producao,
            COALESCE(v_registro.id_endereco_almoxarifado, v_linha.id_endereco_almoxarifado), 1, 1, 'QA',
            LOCALTIMESTAMP(0), p_nome_terminal, p_id_tabela_pcp_tendal, 0, v_linha.id_linha_producao,
            zelta.usuario_conectado());
    UPDATE zelta_pcp.quarteio SET id_lote_entrada = v_lote WHERE id_quarteio = v_quarteio;
    RETURN v_lote;
END
$$;
ALTER FUNCTION pkg_pesagem_desossa.gera_quarteio_automatico(bigint, bigint, numeric, numeric, bigint, numeric, numeric,
    bigint, varchar) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_pesagem_desossa.gera_quarteio_automatico(bigint, bigint, numeric, numeric, bigint, numeric,
    numeric, bigint, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_pesagem_desossa.gera_quarteio_automatico(bigint, bigint, numeric, numeric, bigint,
    numeric, numeric, bigint, varchar) TO zelta_user;
