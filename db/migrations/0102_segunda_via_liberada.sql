-- Second copies of a label are released by a supervisor's own login, never
-- by a name the station sends; a copy that did not print is marked undone,
-- never deleted. The audit tables (the weighing log, the release log, the
-- second copies, the graphics log) keep every row they were given.

-- ---------------------------------------------------------------------------
-- Releases carry what they release
-- ---------------------------------------------------------------------------

-- A release is given for one kind of action: a protected action of the
-- weighing (closing an order by hand, 0) or a second copy of a label (1).
-- Who may give each differs (LIBERA_PESAGEM_DESOSSA, PERMITE_IMPRESSAO_2_VIA),
-- so one kind never stands in for the other.
ALTER TABLE zelta_pec.liberacao_pesagem_desossa
    ADD COLUMN segunda_via numeric(1) NOT NULL DEFAULT 0
        CONSTRAINT liberacao_pesagem_desossa_segunda_via CHECK (segunda_via IN (0, 1));

-- Run on the supervisor's own login: releases one second copy of a label for
-- the station's session p_session_id. Only an active employee who may print
-- second copies.
CREATE FUNCTION pkg_liberacao.libera_segunda_via(p_session_id varchar) RETURNS bigint
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_id bigint;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM zelta_rh.funcionario
                    WHERE username = zelta.usuario_conectado() AND ativo = 1 AND permite_impressao_2_via = 1) THEN
        RAISE EXCEPTION USING ERRCODE = 'ZP001', MESSAGE = 'Usuário sem permissão para emitir segunda via de '
            || 'etiqueta! Verifique as permissões no cadastro de funcionário!';
    END IF;
    -- Only a running session of this database, named by the key the server
    -- gives it.
    IF p_session_id IS NULL
       OR p_session_id !~ '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$'
       OR NOT EXISTS (SELECT 1 FROM pg_catalog.pg_stat_activity a
                       WHERE a.datname = current_database()
                         AND zelta.chave_sessao(a.pid, a.backend_start) = p_session_id) THEN
        RAISE EXCEPTION 'Sessão inválida para liberação.' USING ERRCODE = 'ZP001';
    END IF;
    INSERT INTO zelta_pec.liberacao_pesagem_desossa (usuario_liberacao, session_id, segunda_via)
    VALUES (zelta.usuario_conectado(), p_session_id, 1)
    RETURNING id_liberacao_pesagem_desossa INTO v_id;
    RETURN v_id;
END
$$;
ALTER FUNCTION pkg_liberacao.libera_segunda_via(varchar) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_liberacao.libera_segunda_via(varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_liberacao.libera_segunda_via(varchar) TO zelta_user;

-- The newest unused release of a protected action of the weighing given to
-- this session in the last five minutes, as before; a release given for a
-- second copy is never one.
CREATE OR REPLACE FUNCTION pkg_liberacao.usa_liberacao() RETURNS bigint
    LANGUAGE plpgsql
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_id bigint;
BEGIN
    SELECT l.id_liberacao_pesagem_desossa INTO v_id
      FROM zelta_pec.liberacao_pesagem_desossa l
     WHERE l.session_id = zelta.id_sessao_atual()
       AND l.segunda_via = 0
       AND l.data >= LOCALTIMESTAMP - INTERVAL '5 minutes'
       AND NOT EXISTS (SELECT 1 FROM zelta_pec.pesagem_desossa_log g
                        WHERE g.id_liberacao_pesagem_desossa = l.id_liberacao_pesagem_desossa)
     ORDER BY l.id_liberacao_pesagem_desossa DESC
     LIMIT 1;
    IF v_id IS NULL THEN
        RAISE EXCEPTION 'Operação sem liberação do supervisor.' USING ERRCODE = 'ZP001';
    END IF;
    RETURN v_id;
END
$$;

-- ---------------------------------------------------------------------------
-- Second copies: released, recorded, and marked undone when they do not print
-- ---------------------------------------------------------------------------

-- The release a copy used (each release is used by one copy), and who undid
-- a copy that did not print, and when. Copies recorded before releases were
-- proven have no release.
ALTER TABLE zelta_pcp.segunda_via
    ADD COLUMN id_liberacao_pesagem_desossa bigint REFERENCES zelta_pec.liberacao_pesagem_desossa,
    ADD COLUMN data_desfeito     timestamp(0),
    ADD COLUMN usuario_desfeito  varchar(60),
    ADD CONSTRAINT segunda_via_desfeito CHECK ((data_desfeito IS NULL) = (usuario_desfeito IS NULL));
CREATE UNIQUE INDEX segunda_via_liberacao ON zelta_pcp.segunda_via (id_liberacao_pesagem_desossa)
    WHERE id_liberacao_pesagem_desossa IS NOT NULL;

-- Append-only for the role that writes it. A plain REVOKE UPDATE, DELETE
-- (as for the weighing log) would leave no way to record that a copy did
-- not print, and deleting the record is what must not happen; so the owner
-- role loses DELETE, TRUNCATE and UPDATE of the table, and may update only
-- the two columns that mark a copy undone (the routine below sets them once).
-- What a copy was (box, reason, station, user, releaser, release) is never
-- rewritten.
REVOKE UPDATE, DELETE, TRUNCATE ON zelta_pcp.segunda_via FROM zelta_owner;
GRANT UPDATE (data_desfeito, usuario_desfeito) ON zelta_pcp.segunda_via TO zelta_owner;

-- A copy is marked undone once, and an undone copy is never marked back.
CREATE FUNCTION zelta_pcp.segunda_via_desfeita_uma_vez() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF OLD.data_desfeito IS NOT NULL THEN
        RAISE EXCEPTION 'Segunda via % já desfeita.', OLD.id_segunda_via USING ERRCODE = 'ZP001';
    END IF;
    IF NEW.data_desfeito IS NULL THEN
        RAISE EXCEPTION 'Segunda via % não desfeita.', OLD.id_segunda_via USING ERRCODE = 'ZP001';
    END IF;
    RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION zelta_pcp.segunda_via_desfeita_uma_vez() FROM PUBLIC;
CREATE TRIGGER segunda_via_desfeita_uma_vez BEFORE UPDATE ON zelta_pcp.segunda_via
    FOR EACH ROW EXECUTE FUNCTION zelta_pcp.segunda_via_desfeita_uma_vez();

-- The newest unused release of a second copy given to this session in the
-- last five minutes; refuses when there is none.
CREATE FUNCTION pkg_liberacao.usa_liberacao_segunda_via() RETURNS bigint
    LANGUAGE plpgsql
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_id bigint;
BEGIN
    SELECT l.id_liberacao_pesagem_desossa INTO v_id
      FROM zelta_pec.liberacao_pesagem_desossa l
     WHERE l.session_id = zelta.id_sessao_atual()
       AND l.segunda_via = 1
       AND l.data >= LOCALTIMESTAMP - INTERVAL '5 minutes'
       AND NOT EXISTS (SELECT 1 FROM zelta_pcp.segunda_via s
                        WHERE s.id_liberacao_pesagem_desossa = l.id_liberacao_pesagem_desossa)
     ORDER BY l.id_liberacao_pesagem_desossa DESC
     LIMIT 1;
    IF v_id IS NULL THEN
        RAISE EXCEPTION 'Operação sem liberação do supervisor.' USING ERRCODE = 'ZP001';
    END IF;
    RETURN v_id;
END
$$;
REVOKE ALL ON FUNCTION pkg_liberacao.usa_liberacao_segunda_via() FROM PUBLIC, zelta_user;
GRANT EXECUTE ON FUNCTION pkg_liberacao.usa_liberacao_segunda_via() TO zelta_owner;

-- The releaser's name came from the station; the copy now uses the release
-- the supervisor gave this session on his own login.
DROP FUNCTION pkg_retorno_desossa.grava_segunda_via(bigint, bigint, varchar, varchar);

-- Records a second copy of a box's label, by the box's id: the box must be
-- still in stock (not shipped, not tied to a sales order) and of a line or
-- company of the caller, the reason must exist, and this session must hold
-- an unused release of a second copy by an employee who still may print
-- them. The copy keeps the release and the releaser's name from it; the box
-- is marked. Returns the record's id; a copy that then does not print is
-- undone with desfaz_segunda_via.
CREATE FUNCTION pkg_retorno_desossa.grava_segunda_via(p_id_lote_entrada bigint, p_id_motivo_segunda_via bigint,
                                                      p_estacao varchar)
    RETURNS bigint
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_caixa      record;
    v_liberacao  bigint;
    v_liberador  varchar(60);
    v_id         bigint;
BEGIN
    SELECT l.expedido, l.id_item_pedido_lote, l.segunda_via, l.id_linha_producao, a.codigo_empresa INTO v_caixa
      FROM zelta_pcp.lote_entrada l
      JOIN zelta_mat.almoxarifado a ON a.codigo_almoxarifado = l.codigo_almoxarifado
     WHERE l.id_lote_entrada = p_id_lote_entrada
       FOR UPDATE OF l;
    IF NOT FOUND OR v_caixa.expedido = 1 OR v_caixa.id_item_pedido_lote IS NOT NULL THEN
        RAISE EXCEPTION USING ERRCODE = 'ZP001', MESSAGE = 'Número de Etiqueta inexistente ou já expedida!'
            || chr(13) || 'Caso a etiqueta for expedida, utilize a reimpressão.';
    END IF;
    IF v_caixa.id_linha_producao IS NOT NULL THEN
        PERFORM zelta.verifica_linha_usuario(v_caixa.id_linha_producao);
    ELSIF zelta.permissao_empresa(v_caixa.codigo_empresa) <> 1 THEN
        RAISE EXCEPTION 'Usuário % sem permissão na empresa %.', zelta.usuario_conectado(), v_caixa.codigo_empresa
            USING ERRCODE = 'ZP001';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM zelta_pcp.motivo_segunda_via m
                    WHERE m.id_motivo_segunda_via = p_id_motivo_segunda_via) THEN
        RAISE EXCEPTION 'Motivo Impressão 2ª Via não Localizado!' USING ERRCODE = 'ZP001';
    END IF;

    v_liberacao := pkg_liberacao.usa_liberacao_segunda_via();
    SELECT l.usuario_liberacao INTO v_liberador
      FROM zelta_pec.liberacao_pesagem_desossa l
     WHERE l.id_liberacao_pesagem_desossa = v_liberacao;
    IF NOT EXISTS (SELECT 1 FROM zelta_rh.funcionario f
                    WHERE f.username = v_liberador AND f.ativo = 1 AND f.permite_impressao_2_via = 1) THEN
        RAISE EXCEPTION USING ERRCODE = 'ZP001', MESSAGE = 'Usuário sem permissão para emitir segunda via de '
            || 'etiqueta! Verifique as permissões no cadastro de funcionário!';
    END IF;

    INSERT INTO zelta_pcp.segunda_via (id_lote_entrada, id_motivo_segunda_via, estacao, usuario, liberado_por,
                                       segunda_via_anterior, id_liberacao_pesagem_desossa)
    VALUES (p_id_lote_entrada, p_id_motivo_segunda_via, left(p_estacao, 30), zelta.usuario_conectado(),
            v_liberador, v_caixa.segunda_via, v_liberacao)
    RETURNING id_segunda_via INTO v_id;
    UPDATE zelta_pcp.lote_entrada SET segunda_via = 1 WHERE id_lote_entrada = p_id_lote_entrada;
    RETURN v_id;
END
$$;
ALTER FUNCTION pkg_retorno_desossa.grava_segunda_via(bigint, bigint, varchar) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_retorno_desossa.grava_segunda_via(bigint, bigint, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_retorno_desossa.grava_segunda_via(bigint, bigint, varchar) TO zelta_user;

-- Undoes a second copy that did not print: marks its record undone (only
-- the caller's own, once) and gives the box back its mark: the box keeps
-- "second copy" while another copy of it stands, else gets back the mark it
-- had before its first copy. The record stays.
CREATE OR REPLACE FUNCTION pkg_retorno_desossa.desfaz_segunda_via(p_id_segunda_via bigint) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_caixa     bigint;
    v_desfeito  timestamp(0);
    v_anterior  numeric(1);
BEGIN
    -- The box first, as a recording locks it, then the copy.
    SELECT s.id_lote_entrada INTO v_caixa
      FROM zelta_pcp.segunda_via s
     WHERE s.id_segunda_via = p_id_segunda_via
       AND s.usuario = zelta.usuario_conectado();
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Segunda via % não localizada.', p_id_segunda_via USING ERRCODE = 'ZP001';
    END IF;
    PERFORM 1 FROM zelta_pcp.lote_entrada l WHERE l.id_lote_entrada = v_caixa FOR UPDATE;
    SELECT s.data_desfeito INTO v_desfeito
      FROM zelta_pcp.segunda_via s
     WHERE s.id_segunda_via = p_id_segunda_via
       FOR UPDATE;
    IF v_desfeito IS NOT NULL THEN
        RAISE EXCEPTION 'Segunda via % já desfeita.', p_id_segunda_via USING ERRCODE = 'ZP001';
    END IF;

    UPDATE zelta_pcp.segunda_via
       SET data_desfeito = LOCALTIMESTAMP, usuario_desfeito = zelta.usuario_conectado()
     WHERE id_segunda_via = p_id_segunda_via;
    IF NOT EXISTS (SELECT 1 FROM zelta_pcp.segunda_via s
                    WHERE s.id_lote_entrada = v_caixa AND s.data_desfeito IS NULL) THEN
        SELECT s.segunda_via_anterior INTO v_anterior
          FROM zelta_pcp.segunda_via s
         WHERE s.id_lote_entrada = v_caixa
         ORDER BY s.id_segunda_via
         LIMIT 1;
        UPDATE zelta_pcp.lote_entrada SET segunda_via = v_anterior WHERE id_lote_entrada = v_caixa;
    END IF;
END
$$;

-- ---------------------------------------------------------------------------
-- The other audit tables: their writer role appends and reads only
-- ---------------------------------------------------------------------------

-- The weighing log (0070 took UPDATE and DELETE) and the graphics log (0088)
-- lose TRUNCATE too, whatever a grant since gave; the release log keeps
-- only SELECT and INSERT. No routine deletes from any of them.
REVOKE UPDATE, DELETE, TRUNCATE ON zelta_pec.pesagem_desossa_log, zelta_pec.liberacao_pesagem_desossa,
    zelta_pcp.arquivos_grf_impressao FROM zelta_owner;
