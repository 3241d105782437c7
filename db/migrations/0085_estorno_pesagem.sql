-- Reversing weighings: the weighing rows and their stock movements removed,
-- the box put back in stock, a composite box's stock entry booked again, an
-- automatic quartering undone, a hook rack reversed whole. One function
-- does it all in the caller's transaction; operators write nothing directly.

-- The stock ledger: one row per movement of a box in or out of stock
-- (OPERACAO 'E' entry, 'S' exit), tied to the weighing that caused it.
CREATE TABLE IF NOT EXISTS zelta_ven.conta_corrente_produto (
    id_conta_corrente_produto  bigint         NOT NULL PRIMARY KEY
                                              DEFAULT nextval('zelta_ven.sq_conta_corrente_produto'),
    data_movimento             timestamp(0)   NOT NULL DEFAULT LOCALTIMESTAMP,
    especie_movimento          varchar(5),
    id_lote_entrada            bigint,
    peso                       numeric(12,3)  NOT NULL DEFAULT 0,
    sequencial_produto         bigint,
    tipo_movimento             integer,
    historico                  varchar(100),
    codigo_empresa             integer,
    id_parametro_lote          bigint,
    quantidade                 numeric(10)    NOT NULL DEFAULT 0,
    id_linha_producao          bigint,
    codigo_almoxarifado        integer,
    operacao                   varchar(1)     NOT NULL CHECK (operacao IN ('E', 'S')),
    id_pesagem_desossa         bigint,
    usuario                    varchar(60)
);
CREATE INDEX IF NOT EXISTS conta_corrente_produto_pesagem ON zelta_ven.conta_corrente_produto (id_pesagem_desossa);
CREATE INDEX IF NOT EXISTS conta_corrente_produto_lote ON zelta_ven.conta_corrente_produto (id_lote_entrada);

-- The ledger rows a weighing booked, when it booked them.
ALTER TABLE zelta_pec.pesagem_desossa
    ADD COLUMN IF NOT EXISTS sq_conta_corrente_entrada bigint,
    ADD COLUMN IF NOT EXISTS sq_conta_corrente_saida   bigint;

ALTER TABLE zelta_pcp.quarteio
    ADD COLUMN IF NOT EXISTS usuario_estorno varchar(60);

CREATE SCHEMA IF NOT EXISTS pkg_lote_entrada;
CREATE SCHEMA IF NOT EXISTS pkg_quarteio;
GRANT USAGE ON SCHEMA pkg_lote_entrada, pkg_quarteio TO zelta_owner;

-- A movement of a box booked in the ledger. Called only by the server's own
-- routines (operators cannot): returns the new row's id.
CREATE FUNCTION pkg_lote_entrada.incluir_conta_corrente(
    p_data timestamp, p_especie_movimento varchar, p_id_lote_entrada bigint, p_peso numeric,
    p_sequencial_produto bigint, p_tipo_movimento integer, p_historico varchar, p_documento numeric,
    p_item_documento numeric, p_valor numeric, p_codigo_empresa integer, p_id_parametro_lote bigint,
    p_quantidade numeric, p_id_linha_producao bigint, p_codigo_almoxarifado integer, p_custo numeric,
    p_frete numeric, p_operacao varchar, p_id_pesagem_desossa bigint)
    RETURNS bigint
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_id bigint;
BEGIN
    INSERT INTO zelta_ven.conta_corrente_produto
           (data_movimento, especie_movimento, id_lote_entrada, peso, sequencial_produto, tipo_movimento,
            historico, codigo_empresa, id_parametro_lote, quantidade, id_linha_producao, codigo_almoxarifado,
            operacao, id_pesagem_desossa, usuario)
    VALUES (COALESCE(p_data, LOCALTIMESTAMP), p_especie_movimento, p_id_lote_entrada, COALESCE(p_peso, 0),
            p_sequencial_produto, p_tipo_movimento, p_historico, p_codigo_empresa, p_id_parametro_lote,
            COALESCE(p_quantidade, 0), p_id_linha_producao, p_codigo_almoxarifado, p_operacao,
            p_id_pesagem_desossa, zelta.usuario_conectado())
    RETURNING id_conta_corrente_produto INTO v_id;
    RETURN v_id;
END
$$;
ALTER FUNCTION pkg_lote_entrada.incluir_conta_corrente(timestamp, varchar, bigint, numeric, bigint, integer, varchar,
    numeric, numeric, numeric, integer, bigint, numeric, bigint, integer, numeric, numeric, varchar, bigint)
    OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_lote_entrada.incluir_conta_corrente(timestamp, varchar, bigint, numeric, bigint, integer,
    varchar, numeric, numeric, numeric, integer, bigint, numeric, bigint, integer, numeric, numeric, varchar, bigint)
    FROM PUBLIC, zelta_user;

-- Undoes the automatic quartering of one side of a carcass: its quarters
-- made at the station (origin 'D') are marked reversed, and their boxes
-- still in stock leave it. A quarter whose box another weighing still
-- holds is left alone. Called only by the server's own routines.
CREATE FUNCTION pkg_quarteio.estornar_quarteio_automatico(p_id_registro_abate bigint, p_banda varchar)
    RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_ids bigint[];
BEGIN
    SELECT array_agg(q.id_quarteio ORDER BY q.id_quarteio) INTO v_ids
      FROM zelta_pcp.quarteio q
     WHERE q.id_registro_abate = p_id_registro_abate
       AND q.banda IS NOT DISTINCT FROM p_banda
       AND q.origem = 'D'
       AND q.data_estorno IS NULL
       AND NOT EXISTS (SELECT 1 FROM zelta_pec.pesagem_desossa d
                        WHERE d.id_lote_entrada = q.id_lote_entrada);
    IF v_ids IS NULL THEN
        RETURN 0;
    END IF;
    UPDATE zelta_pcp.quarteio
       SET data_estorno = LOCALTIMESTAMP, usuario_estorno = zelta.usuario_conectado()
     WHERE id_quarteio = ANY (v_ids);
    UPDATE zelta_pcp.lote_entrada l
       SET cancelado = 1, data_cancelamento = CURRENT_DATE, usuario_cancelamento = zelta.usuario_conectado()
      FROM zelta_pcp.quarteio q
     WHERE q.id_quarteio = ANY (v_ids)
       AND l.id_lote_entrada = q.id_lote_entrada
       AND l.cancelado = 0;
    RETURN cardinality(v_ids);
END
$$;
ALTER FUNCTION pkg_quarteio.estornar_quarteio_automatico(bigint, varchar) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_quarteio.estornar_quarteio_automatico(bigint, varchar) FROM PUBLIC, zelta_user;

-- Reverses weighings of an order: the weighing p_id_pesagem_desossa with
-- every weighing of its box in the order, or, with p_id_gancheira, every
-- weighing of the boxes of that hook rack. All or nothing, in the caller's
-- transaction:
--   * the order is locked first (as the recording locks it), then the boxes,
--     then the weighings, so two stations reversing the same thing queue and
--     the second is told it is already reversed;
--   * a box on a hook rack is reversed only with its whole rack, and a rack
--     only when every one of its boxes was weighed in this order;
--   * a box another weighing (of another order) took again, or that left
--     the plant, is refused: nothing is changed;
--   * the ledger rows and weighing rows are deleted with their counts checked;
--   * a box made by an automatic quartering at the station goes with its
--     quartering, undone from the quarter's own slaughter record and side;
--     any other box goes back in stock, and a composite box (one received
--     as another product) gets its stock entry back; a carcass label never.
-- Returns the weighings reversed.
CREATE FUNCTION pkg_pesagem_desossa.estorna_pesagem(p_id_ordem_producao bigint, p_id_pesagem_desossa bigint,
                                                    p_id_gancheira bigint)
    RETURNS TABLE (id_pesagem_desossa bigint, numero numeric)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    v_situacao_tabela varchar(1);
    v_empresa         integer;
    v_pesagem         record;
    v_gancheira       bigint := p_id_gancheira;
    v_caixas          bigint[];
    v_sem_pesagem     varchar;
    v_ids             bigint[];
    v_numeros         numeric[];
    v_ledger          bigint[];
    v_contagem        integer;
    v_caixa           record;
    v_quarteio        record;
    v_carcacas        bigint[];
BEGIN
    PERFORM pkg_pesagem_desossa.verifica_ordem_usuario(p_id_ordem_producao);
    SELECT t.situacao, o.codigo_empresa INTO v_situacao_tabela, v_empresa
      FROM zelta_pcp.ordem_producao o
      JOIN zelta_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
     WHERE o.id_ordem_producao = p_id_ordem_producao
       FOR UPDATE OF o;
    IF v_situacao_tabela = 'C' THEN
        RAISE EXCEPTION 'Operação não Permitida! Ordem de Produção já conclúida! ' USING ERRCODE = 'ZP001';
    END IF;

    IF v_gancheira IS NULL THEN
        SELECT d.id_pesagem_desossa, d.id_lote_entrada INTO v_pesagem
          FROM zelta_pec.pesagem_desossa d
         WHERE d.id_pesagem_desossa = p_id_pesagem_desossa
           AND d.id_ordem_producao = p_id_ordem_producao;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'Esta pesagem já foi estornada!' USING ERRCODE = 'ZP001';
        END IF;
        IF v_pesagem.id_lote_entrada IS NOT NULL THEN
            SELECT l.id_gancheira INTO v_gancheira
              FROM zelta_pcp.lote_entrada l
             WHERE l.id_lote_entrada = v_pesagem.id_lote_entrada
               FOR UPDATE;
            IF v_gancheira IS NOT NULL THEN
                -- The station asked about the rack; a box alone is never taken off it.
                RAISE EXCEPTION USING ERRCODE = 'ZP001', MESSAGE = 'A Etiqueta lida pertence à Gancheira '
                    || v_gancheira || '.' || chr(13) || 'Para estornar informe a etiqueta da Gancheira!';
            END IF;
            v_caixas := ARRAY[v_pesagem.id_lote_entrada];
        END IF;
    END IF;

    IF v_gancheira IS NOT NULL THEN
        PERFORM 1 FROM zelta_pcp.gancheira g WHERE g.id_gancheira = v_gancheira FOR UPDATE;
        SELECT array_agg(l.id_lote_entrada ORDER BY l.id_lote_entrada) INTO v_caixas
          FROM (SELECT l.id_lote_entrada FROM zelta_pcp.lote_entrada l
                 WHERE l.id_gancheira = v_gancheira ORDER BY l.id_lote_entrada FOR UPDATE) l;
        IF v_caixas IS NULL THEN
            RAISE EXCEPTION 'Etiqueta não Encontrada !' USING ERRCODE = 'ZP001';
        END IF;
        SELECT string_agg(l.numero_caixa, ', ' ORDER BY l.numero_caixa) INTO v_sem_pesagem
          FROM zelta_pcp.lote_entrada l
         WHERE l.id_lote_entrada = ANY (v_caixas)
           AND NOT EXISTS (SELECT 1 FROM zelta_pec.pesagem_desossa d
                            WHERE d.id_lote_entrada = l.id_lote_entrada
                              AND d.id_ordem_producao = p_id_ordem_producao);
        IF v_sem_pesagem IS NOT NULL THEN
            IF NOT EXISTS (SELECT 1 FROM zelta_pec.pesagem_desossa d
                            WHERE d.id_lote_entrada = ANY (v_caixas)
                              AND d.id_ordem_producao = p_id_ordem_producao) THEN
                RAISE EXCEPTION 'Esta pesagem já foi estornada!' USING ERRCODE = 'ZP001';
            END IF;
            RAISE EXCEPTION 'Etiqueta de Gancheira não encontrada nessa Pesagem !' USING ERRCODE = 'ZP001';
        END IF;
    END IF;

    -- A box taken again by another order's weighing, or gone from the plant.
    IF v_caixas IS NOT NULL THEN
        SELECT l.numero_caixa INTO v_caixa
          FROM zelta_pcp.lote_entrada l
         WHERE l.id_lote_entrada = ANY (v_caixas)
           AND (l.expedido = 1 OR l.id_item_pedido_lote IS NOT NULL
                OR EXISTS (SELECT 1 FROM zelta_pec.pesagem_desossa d
                            WHERE d.id_lote_entrada = l.id_lote_entrada
                              AND d.id_ordem_producao <> p_id_ordem_producao))
         LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION 'A caixa % foi usada depois desta pesagem! Estorno não realizado.', v_caixa.numero_caixa
                USING ERRCODE = 'ZP001';
        END IF;
    END IF;

    -- The weighings, locked.
    SELECT array_agg(d.id_pesagem_desossa ORDER BY d.numero), array_agg(d.numero ORDER BY d.numero)
      INTO v_ids, v_numeros
      FROM (SELECT d.id_pesagem_desossa, d.numero FROM zelta_pec.pesagem_desossa d
             WHERE d.id_ordem_producao = p_id_ordem_producao
               AND (d.id_pesagem_desossa = p_id_pesagem_desossa AND v_gancheira IS NULL
                    OR d.id_lote_entrada = ANY (v_caixas))
             ORDER BY d.id_pesagem_desossa FOR UPDATE) d;
    IF v_ids IS NULL THEN
        RAISE EXCEPTION 'Esta pesagem já foi estornada!' USING ERRCODE = 'ZP001';
    END IF;

    -- Boxes weighed through a carcass label never get a stock entry back.
    SELECT array_agg(DISTINCT d.id_lote_entrada) INTO v_carcacas
      FROM zelta_pec.pesagem_desossa d
     WHERE d.id_pesagem_desossa = ANY (v_ids)
       AND d.id_lote_entrada IS NOT NULL
       AND upper(left(d.etiqueta_rastreabilidade, 1)) = 'R';

    -- Their ledger rows, then the weighings, each counted.
    SELECT array_agg(c.id_conta_corrente_produto) INTO v_ledger
      FROM (SELECT c.id_conta_corrente_produto FROM zelta_ven.conta_corrente_produto c
             WHERE c.id_pesagem_desossa = ANY (v_ids)
                OR c.id_conta_corrente_produto IN (SELECT x FROM zelta_pec.pesagem_desossa d,
                                                          unnest(ARRAY[d.sq_conta_corrente_entrada,
                                                                       d.sq_conta_corrente_saida]) AS x
                                                    WHERE d.id_pesagem_desossa = ANY (v_ids))
             FOR UPDATE) c;
    UPDATE zelta_pec.pesagem_desossa
       SET sq_conta_corrente_entrada = NULL, sq_conta_corrente_saida = NULL
     WHERE id_pesagem_desossa = ANY (v_ids)
       AND (sq_conta_corrente_entrada IS NOT NULL OR sq_conta_corrente_saida IS NOT NULL);
    DELETE FROM zelta_ven.conta_corrente_produto c
     WHERE c.id_conta_corrente_produto = ANY (COALESCE(v_ledger, '{}'));
    GET DIAGNOSTICS v_contagem = ROW_COUNT;
    IF v_contagem <> COALESCE(cardinality(v_ledger), 0) THEN
        RAISE EXCEPTION 'Movimentos de estoque da pesagem alterados durante o estorno! Estorno não realizado.'
            USING ERRCODE = 'ZP001';
    END IF;
    DELETE FROM zelta_pec.pesagem_desossa d WHERE d.id_pesagem_desossa = ANY (v_ids);
    GET DIAGNOSTICS v_contagem = ROW_COUNT;
    IF v_contagem <> cardinality(v_ids) THEN
        RAISE EXCEPTION 'Pesagem alterada durante o estorno! Estorno não realizado.' USING ERRCODE = 'ZP001';
    END IF;

    -- Each box: with its automatic quartering, or back in stock.
    FOR v_caixa IN
        SELECT l.id_lote_entrada, l.numero_caixa, l.especie_movimento, l.tipo_movimento, l.peso,
               l.sequencial_produto, l.id_parametro_lote, l.id_linha_producao, l.cancelado,
               COALESCE(l.codigo_almoxarifado, 0) AS codigo_almoxarifado,
               CASE WHEN p.apuracao_quantidade_expedida = 1 THEN l.quantidade ELSE 1 END AS quantidade,
               CASE WHEN irp.sequencial_produto_origem IS NOT NULL THEN 1 ELSE 0 END AS produto_composto
          FROM zelta_pcp.lote_entrada l
          JOIN zelta_ven.produto p ON p.sequencial_produto = l.sequencial_produto
          LEFT JOIN zelta_ven.item_recepcao_produto irp ON irp.id_item_recepcao_produto = l.id_item_recepcao_produto
         WHERE l.id_lote_entrada = ANY (COALESCE(v_caixas, '{}'))
         ORDER BY l.id_lote_entrada
    LOOP
        SELECT q.id_quarteio, q.id_registro_abate, q.banda INTO v_quarteio
          FROM zelta_pcp.quarteio q
         WHERE q.id_lote_entrada = v_caixa.id_lote_entrada
           AND q.origem = 'D'
           AND q.data_estorno IS NULL
         ORDER BY q.id_quarteio DESC
         LIMIT 1
           FOR UPDATE;
        IF FOUND THEN
            IF v_quarteio.id_registro_abate IS NOT NULL THEN
                PERFORM pkg_quarteio.estornar_quarteio_automatico(v_quarteio.id_registro_abate, v_quarteio.banda);
            ELSE
                UPDATE zelta_pcp.quarteio
                   SET data_estorno = LOCALTIMESTAMP, usuario_estorno = zelta.usuario_conectado()
                 WHERE id_quarteio = v_quarteio.id_quarteio;
            END IF;
            CONTINUE;
        END IF;
        IF v_caixa.cancelado = 1 THEN
            UPDATE zelta_pcp.lote_entrada
               SET cancelado = 0, data_cancelamento = NULL, usuario_cancelamento = NULL
             WHERE id_lote_entrada = v_caixa.id_lote_entrada;
            IF v_caixa.produto_composto = 1 AND NOT v_caixa.id_lote_entrada = ANY (COALESCE(v_carcacas, '{}')) THEN
                PERFORM pkg_lote_entrada.incluir_conta_corrente(LOCALTIMESTAMP, v_caixa.especie_movimento,
                    v_caixa.id_lote_entrada, v_caixa.peso, v_caixa.sequencial_produto, v_caixa.tipo_movimento,
                    v_caixa.numero_caixa, 0, 0, 0, v_empresa, v_caixa.id_parametro_lote, v_caixa.quantidade,
                    v_caixa.id_linha_producao, v_caixa.codigo_almoxarifado, 0, 0, 'E', NULL);
            END IF;
        END IF;
    END LOOP;

    -- A rack reversed whole hangs again as it was read.
    IF v_gancheira IS NOT NULL THEN
        UPDATE zelta_pcp.gancheira
           SET data_desmontagem = NULL, usuario_desmontagem = NULL
         WHERE id_gancheira = v_gancheira;
    END IF;

    RETURN QUERY SELECT u.id, u.numero FROM unnest(v_ids, v_numeros) AS u (id, numero) ORDER BY u.numero;
END
$$;
ALTER FUNCTION pkg_pesagem_desossa.estorna_pesagem(bigint, bigint, bigint) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_pesagem_desossa.estorna_pesagem(bigint, bigint, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_pesagem_desossa.estorna_pesagem(bigint, bigint, bigint) TO zelta_user;
