-- Station devices: every setting of a station's scales, serial barcode
-- readers, pH reader, carcass-classification equipment and label-printer
-- ports, and the routine that stores the serial port a scale was found on.
--
-- The station row (parametro_balanca) holds the station-wide values and the
-- default scale settings; a scale item (parametro_balanca_item) overrides any
-- scale setting it fills in. Columns are added only when absent, so this file
-- also applies over a schema that already has some of them.

-- Scale settings held by the station and overridable by each scale item.
ALTER TABLE zelta_pcp.parametro_balanca
    ADD COLUMN IF NOT EXISTS armazena_buffer               numeric(1),
    ADD COLUMN IF NOT EXISTS bits_dados                    numeric(2),
    ADD COLUMN IF NOT EXISTS bits_parada                   numeric(3,1),
    ADD COLUMN IF NOT EXISTS bits_segundos                 integer,
    ADD COLUMN IF NOT EXISTS caracter_estab                varchar(10),
    ADD COLUMN IF NOT EXISTS caracter_zerada               varchar(10),
    ADD COLUMN IF NOT EXISTS casas_decimais_arredonda_peso numeric(2),
    ADD COLUMN IF NOT EXISTS controle_fluxo                varchar(20),
    ADD COLUMN IF NOT EXISTS fim_string                    integer,      -- character code, 0 = none
    ADD COLUMN IF NOT EXISTS inicio_string                 integer,      -- character code, 0 = none
    ADD COLUMN IF NOT EXISTS intervalo_peso                integer,
    ADD COLUMN IF NOT EXISTS mascara_string_peso           varchar(60),
    ADD COLUMN IF NOT EXISTS paridade                      varchar(20),  -- NENHUM, PAR, ÍMPAR, MARCA, ESPAÇO
    ADD COLUMN IF NOT EXISTS posicoes_estab                numeric(5),
    ADD COLUMN IF NOT EXISTS posicoes_peso                 numeric(5),
    ADD COLUMN IF NOT EXISTS quantidade_verificacao_peso   numeric(5),
    ADD COLUMN IF NOT EXISTS sleep                         integer,      -- milliseconds
    ADD COLUMN IF NOT EXISTS tamanho_string                numeric(5),
    ADD COLUMN IF NOT EXISTS utiliza_estabilizacao_balanca numeric(1),
    ADD COLUMN IF NOT EXISTS variacao_verificacao_peso     numeric(10,3);

ALTER TABLE zelta_pcp.parametro_balanca_item
    ADD COLUMN IF NOT EXISTS armazena_buffer               numeric(1),
    ADD COLUMN IF NOT EXISTS bits_dados                    numeric(2),
    ADD COLUMN IF NOT EXISTS bits_parada                   numeric(3,1),
    ADD COLUMN IF NOT EXISTS bits_segundos                 integer,
    ADD COLUMN IF NOT EXISTS caracter_estab                varchar(10),
    ADD COLUMN IF NOT EXISTS caracter_zerada               varchar(10),
    ADD COLUMN IF NOT EXISTS casas_decimais_arredonda_peso numeric(2),
    ADD COLUMN IF NOT EXISTS controle_fluxo                varchar(20),
    ADD COLUMN IF NOT EXISTS fim_string                    integer,
    ADD COLUMN IF NOT EXISTS inicio_string                 integer,
    ADD COLUMN IF NOT EXISTS intervalo_peso                integer,
    ADD COLUMN IF NOT EXISTS mascara_string_peso           varchar(60),
    ADD COLUMN IF NOT EXISTS paridade                      varchar(20),
    ADD COLUMN IF NOT EXISTS posicoes_estab                numeric(5),
    ADD COLUMN IF NOT EXISTS posicoes_peso                 numeric(5),
    ADD COLUMN IF NOT EXISTS quantidade_verificacao_peso   numeric(5),
    ADD COLUMN IF NOT EXISTS sleep                         integer,
    ADD COLUMN IF NOT EXISTS tamanho_string                numeric(5),
    ADD COLUMN IF NOT EXISTS utiliza_estabilizacao_balanca numeric(1),
    ADD COLUMN IF NOT EXISTS variacao_verificacao_peso     numeric(10,3),
    -- Settings of the item alone.
    ADD COLUMN IF NOT EXISTS comando_leitura_balanca       integer,      -- character code sent after a weighing
    ADD COLUMN IF NOT EXISTS protocolo_captura_peso        numeric(2),   -- 1 = every frame is a weighing
    ADD COLUMN IF NOT EXISTS detectar_porta_serial         numeric(1),   -- 1 = search the port when connecting
    ADD COLUMN IF NOT EXISTS tamanho_buffer                numeric(5),
    ADD COLUMN IF NOT EXISTS forma_envio_peso              numeric(2),
    ADD COLUMN IF NOT EXISTS posicao_inicio_seq_pesagem    numeric(5),
    ADD COLUMN IF NOT EXISTS tamanho_seq_pesagem           numeric(5);

-- Station-wide settings: scale stabilisation of the large scale, the two
-- barcode readers, the pH reader, label printing, the classification
-- equipment and the label-printer ports.
ALTER TABLE zelta_pcp.parametro_balanca
    ADD COLUMN IF NOT EXISTS utiliza_estabilizacao_balancao numeric(1),
    ADD COLUMN IF NOT EXISTS porta_leitor                   varchar(60),
    ADD COLUMN IF NOT EXISTS tipo_leitor                    varchar(1),   -- S serial, L keyboard
    ADD COLUMN IF NOT EXISTS string_inicio_leitor           varchar(20),
    ADD COLUMN IF NOT EXISTS string_fim_leitor              varchar(20),
    ADD COLUMN IF NOT EXISTS bits_segundos_leitor           integer,
    ADD COLUMN IF NOT EXISTS bits_dados_leitor              numeric(2),
    ADD COLUMN IF NOT EXISTS bits_parada_leitor             numeric(3,1),
    ADD COLUMN IF NOT EXISTS paridade_leitor                varchar(20),
    ADD COLUMN IF NOT EXISTS controle_fluxo_leitor          varchar(20),
    ADD COLUMN IF NOT EXISTS enviar_feedback_leitor_serial  numeric(1),
    ADD COLUMN IF NOT EXISTS ativa_leitor_2                 numeric(1),
    ADD COLUMN IF NOT EXISTS porta_leitor_2                 varchar(60),
    ADD COLUMN IF NOT EXISTS tipo_leitor_2                  varchar(1),
    ADD COLUMN IF NOT EXISTS string_inicio_leitor_2         varchar(20),
    ADD COLUMN IF NOT EXISTS string_fim_leitor_2            varchar(20),
    ADD COLUMN IF NOT EXISTS bits_segundos_leitor_2         integer,
    ADD COLUMN IF NOT EXISTS bits_dados_leitor_2            numeric(2),
    ADD COLUMN IF NOT EXISTS bits_parada_leitor_2           numeric(3,1),
    ADD COLUMN IF NOT EXISTS paridade_leitor_2              varchar(20),
    ADD COLUMN IF NOT EXISTS controle_fluxo_leitor_2        varchar(20),
    ADD COLUMN IF NOT EXISTS env_feedback_leitor_serial_2   numeric(1),
    ADD COLUMN IF NOT EXISTS tamanho_string_leitor_2        numeric(5),
    ADD COLUMN IF NOT EXISTS porta_leitor_ph                varchar(60),
    ADD COLUMN IF NOT EXISTS tipo_leitor_ph                 varchar(1),
    ADD COLUMN IF NOT EXISTS bits_segundos_leitor_ph        integer,
    ADD COLUMN IF NOT EXISTS bits_dados_leitor_ph           numeric(2),
    ADD COLUMN IF NOT EXISTS bits_parada_leitor_ph          numeric(3,1),
    ADD COLUMN IF NOT EXISTS paridade_leitor_ph             varchar(20),
    ADD COLUMN IF NOT EXISTS controle_fluxo_leitor_ph       varchar(20),
    ADD COLUMN IF NOT EXISTS utiliza_leitor_ph              numeric(1),
    ADD COLUMN IF NOT EXISTS string_inicio_leitor_ph        varchar(20),
    ADD COLUMN IF NOT EXISTS string_fim_leitor_ph           varchar(20),
    ADD COLUMN IF NOT EXISTS tamanho_medicao_ph             numeric(5),
    ADD COLUMN IF NOT EXISTS posicao_inicio_medicao_ph      numeric(5),
    ADD COLUMN IF NOT EXISTS numero_decimais_medicao_ph     numeric(2),
    ADD COLUMN IF NOT EXISTS tamanho_string_leitor_ph       numeric(5),
    ADD COLUMN IF NOT EXISTS usa_spool_impressao_etiqueta   numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_rfid                   numeric(1),
    ADD COLUMN IF NOT EXISTS equip_clas_confirmacao_auto    numeric(1),
    ADD COLUMN IF NOT EXISTS equip_clas_carc_ini_str        varchar(20),
    ADD COLUMN IF NOT EXISTS equip_clas_carc_fim_str        varchar(20),
    ADD COLUMN IF NOT EXISTS equip_clas_porta               varchar(60),
    ADD COLUMN IF NOT EXISTS equip_clas_bits_segundos       integer,
    ADD COLUMN IF NOT EXISTS equip_clas_bits_dados          numeric(2),
    ADD COLUMN IF NOT EXISTS equip_clas_bits_parada         numeric(3,1),
    ADD COLUMN IF NOT EXISTS equip_clas_paridade            varchar(20),
    ADD COLUMN IF NOT EXISTS equip_clas_controle_fluxo      varchar(20),
    ADD COLUMN IF NOT EXISTS equip_clas_inicio_toucinho     numeric(5),
    ADD COLUMN IF NOT EXISTS equip_clas_tamanho_toucinho    numeric(5),
    ADD COLUMN IF NOT EXISTS equip_clas_inicio_lombo        numeric(5),
    ADD COLUMN IF NOT EXISTS equip_clas_tamanho_lombo       numeric(5),
    ADD COLUMN IF NOT EXISTS equip_clas_inicio_pcm          numeric(5),
    ADD COLUMN IF NOT EXISTS equip_clas_tamanho_pcm         numeric(5),
    ADD COLUMN IF NOT EXISTS trocar_prod_balanca_zerada     numeric(1),
    ADD COLUMN IF NOT EXISTS porta_impressora_1             varchar(255),
    ADD COLUMN IF NOT EXISTS porta_impressora_2             varchar(255),
    ADD COLUMN IF NOT EXISTS terminal_dif                   numeric(1);

-- A station's devices are configuration: operators read them and change
-- only a scale's serial port, through the routine below.
REVOKE INSERT, UPDATE, DELETE ON zelta_pcp.balanca, zelta_pcp.parametro_balanca,
    zelta_pcp.parametro_balanca_item FROM zelta_user;

-- ---------------------------------------------------------------------------
-- Package pkg_parametro_balanca_item
-- ---------------------------------------------------------------------------
CREATE SCHEMA IF NOT EXISTS pkg_parametro_balanca_item;

-- Stores the serial port a scale item was found on, so that the next load of
-- the station's devices opens it. The port name is kept as given.
CREATE FUNCTION pkg_parametro_balanca_item.setar_porta_serial_balanca(p_id_parametro_balanca_item bigint,
                                                                      p_porta varchar)
    RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF p_porta IS NULL OR btrim(p_porta) = '' THEN
        RAISE EXCEPTION 'Porta serial da balança não informada.' USING ERRCODE = 'ZP001';
    END IF;
    UPDATE zelta_pcp.parametro_balanca_item
       SET porta = p_porta
     WHERE id_parametro_balanca_item = p_id_parametro_balanca_item;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Balança % não encontrada nos parâmetros da estação.', p_id_parametro_balanca_item
            USING ERRCODE = 'ZP001';
    END IF;
END
$$;
REVOKE ALL ON FUNCTION pkg_parametro_balanca_item.setar_porta_serial_balanca(bigint, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_parametro_balanca_item.setar_porta_serial_balanca(bigint, varchar) TO zelta_user;
