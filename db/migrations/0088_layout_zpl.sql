-- Template (ZPL) labels and printer graphics: a layout's data statement and
-- its ZPL at the three printer resolutions, the resolution of a station's
-- label printer, and the log of the graphics files sent to printers.
-- Columns are added only when absent: other label set-ups read the same
-- layout table.

ALTER TABLE zelta_ven.layout_exp
    ADD COLUMN IF NOT EXISTS sql                     text,           -- one row per label; named binds
    ADD COLUMN IF NOT EXISTS layout_etiqueta         text,           -- ZPL for 203 dpi printers
    ADD COLUMN IF NOT EXISTS layout_etiqueta_300dpi  text,
    ADD COLUMN IF NOT EXISTS layout_etiqueta_600dpi  text,
    ADD COLUMN IF NOT EXISTS novo_layout             numeric(1)  NOT NULL DEFAULT 0;  -- 1 = a ZPL template layout

-- '1' = 203 dpi, '2' = 300 dpi, '3' = 600 dpi.
ALTER TABLE zelta_pcp.parametro_balanca
    ADD COLUMN IF NOT EXISTS resolucao_impressora_zebra varchar(1);

-- Graphics files sent to a printer: an audit log, appended to only.
CREATE TABLE zelta_pcp.arquivos_grf_impressao (
    id_arquivos_grf_impressao  bigint        NOT NULL PRIMARY KEY,
    id_arquivos_grf            bigint        NOT NULL REFERENCES zelta_pcp.arquivos_grf,
    descricao_pacote           varchar(100),
    nome_arquivo               varchar(100),
    data_impressao             timestamp(0)  NOT NULL DEFAULT LOCALTIMESTAMP,
    usuario_impressao          varchar(60)   NOT NULL,
    estacao_trabalho           varchar(60)   NOT NULL,
    porta_impressao            varchar(255)  NOT NULL
);
CREATE INDEX arquivos_grf_impressao_arquivo ON zelta_pcp.arquivos_grf_impressao (id_arquivos_grf);
REVOKE ALL ON zelta_pcp.arquivos_grf_impressao FROM PUBLIC;
GRANT SELECT ON zelta_pcp.arquivos_grf_impressao TO zelta_user;
GRANT SELECT, INSERT ON zelta_pcp.arquivos_grf_impressao TO zelta_owner;
REVOKE UPDATE, DELETE, TRUNCATE ON zelta_pcp.arquivos_grf_impressao FROM zelta_owner;

CREATE SCHEMA IF NOT EXISTS pkg_arquivos_grf;
GRANT USAGE ON SCHEMA pkg_arquivos_grf TO zelta_user, zelta_owner;

-- Logs one graphics file sent to the printer port p_porta_impressao by the
-- station p_estacao_trabalho. The package and file names are read here, the
-- user is the session's: a caller cannot log another file's name or
-- another user. Returns the log row's id.
CREATE FUNCTION pkg_arquivos_grf.registra_impressao(
    p_id_arquivos_grf bigint, p_estacao_trabalho varchar, p_porta_impressao varchar)
    RETURNS bigint
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_id      bigint;
    v_pacote  varchar(100);
    v_arquivo varchar(100);
BEGIN
    IF p_estacao_trabalho IS NULL OR btrim(p_estacao_trabalho) = '' THEN
        RAISE EXCEPTION 'Estação de trabalho não informada.' USING ERRCODE = 'ZP001';
    END IF;
    IF p_porta_impressao IS NULL OR btrim(p_porta_impressao) = '' THEN
        RAISE EXCEPTION 'A porta de impressão não foi selecionada!' USING ERRCODE = 'ZP001';
    END IF;
    SELECT p.descricao, g.nome_arquivo INTO v_pacote, v_arquivo
      FROM zelta_pcp.arquivos_grf g
      JOIN zelta_pcp.pacote_grf p ON p.id_pacote_grf = g.id_pacote_grf
     WHERE g.id_arquivos_grf = p_id_arquivos_grf;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Arquivo GRF % não localizado.', p_id_arquivos_grf USING ERRCODE = 'ZP001';
    END IF;
    v_id := nextval('zelta_pcp.sq_arquivos_grf_impressao');
    INSERT INTO zelta_pcp.arquivos_grf_impressao
           (id_arquivos_grf_impressao, id_arquivos_grf, descricao_pacote, nome_arquivo, data_impressao,
            usuario_impressao, estacao_trabalho, porta_impressao)
    VALUES (v_id, p_id_arquivos_grf, v_pacote, v_arquivo, LOCALTIMESTAMP,
            zelta.usuario_conectado(), left(btrim(p_estacao_trabalho), 60), left(p_porta_impressao, 255));
    RETURN v_id;
END
$$;
ALTER FUNCTION pkg_arquivos_grf.registra_impressao(bigint, varchar, varchar) OWNER TO zelta_owner;
REVOKE ALL ON FUNCTION pkg_arquivos_grf.registra_impressao(bigint, varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_arquivos_grf.registra_impressao(bigint, varchar, varchar) TO zelta_user;
