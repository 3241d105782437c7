-- Production-entry weighings and their log, and the sequences the stations
-- draw ids from.

CREATE SEQUENCE zelta_pcp.sq_lote_entrada AS bigint;
CREATE SEQUENCE zelta_pcp.sq_numero_caixa AS bigint;
CREATE SEQUENCE zelta_pcp.sq_quarteio AS bigint;
CREATE SEQUENCE zelta_pcp.sq_controle_parada_producao AS bigint;
CREATE SEQUENCE zelta_pcp.sq_arquivos_grf_impressao AS bigint;
CREATE SEQUENCE zelta_pec.sq_pesagem_desossa AS bigint;
CREATE SEQUENCE zelta_pec.sq_pesagem_desossa_log AS bigint;
CREATE SEQUENCE zelta_pec.sq_pesagem_desossa_saida_auto AS bigint;
CREATE SEQUENCE zelta_pec.sq_entrada_desossa_retorno AS bigint;
CREATE SEQUENCE zelta_ven.sq_item_recepcao_produto AS bigint;
CREATE SEQUENCE zelta_ven.sq_conta_corrente_produto AS bigint;

-- One weighing per piece entering production. The id is drawn by the station
-- from zelta_pec.sq_pesagem_desossa. FORMA_ENTRADA: 'B' scale, 'M' manual,
-- 'L' reader, 'A' reader and scale. BANDA: 1 or 2 (carcass side).
CREATE TABLE zelta_pec.pesagem_desossa (
    id_pesagem_desossa        bigint        NOT NULL PRIMARY KEY,
    id_ordem_producao         bigint        NOT NULL REFERENCES zelta_pcp.ordem_producao,
    numero                    numeric(10),
    peso                      numeric(12,3) NOT NULL,
    quantidade                numeric(10)   NOT NULL DEFAULT 1,
    sequencial_produto        bigint        REFERENCES zelta_ven.produto,
    id_parametro_lote         bigint        REFERENCES zelta_pcp.parametro_lote,
    id_local_producao         bigint        REFERENCES zelta_pcp.local_producao,
    data_movimento            timestamp(0)  NOT NULL DEFAULT LOCALTIMESTAMP,
    usuario                   varchar(60),
    nome_terminal             varchar(30),
    forma_entrada             varchar(1)    NOT NULL DEFAULT 'B',
    id_qualidade_carcaca      bigint,
    id_tipificacao_gado       bigint,
    id_especie_gado           bigint,
    id_lote_entrada           bigint,
    id_endereco_almoxarifado  bigint,
    id_registro_abate         bigint,
    etiqueta_rastreabilidade  varchar(100),
    banda                     numeric(1),
    tara_gancheira            numeric(12,3) NOT NULL DEFAULT 0,
    tara_carretilha           numeric(12,3) NOT NULL DEFAULT 0,
    tara_gancheira_produto    numeric(12,3) NOT NULL DEFAULT 0,
    tara_carretilha_produto   numeric(12,3) NOT NULL DEFAULT 0,
    tara_balancim             numeric(12,3),
    id_recipiente_industrial  bigint,
    peso_recipiente           numeric(12,3),
    qtde_vara                 numeric(5),
    tara_total_vara           numeric(12,3)
);
-- The list of orders sums the weighings of each order (index-only).
CREATE INDEX pesagem_desossa_ordem ON zelta_pec.pesagem_desossa (id_ordem_producao)
    INCLUDE (peso, id_local_producao);
CREATE INDEX pesagem_desossa_terminal ON zelta_pec.pesagem_desossa (nome_terminal, data_movimento);
CREATE INDEX pesagem_desossa_lote_entrada ON zelta_pec.pesagem_desossa (id_lote_entrada);

-- What happened to weighings and orders outside a plain weighing (manual
-- closing of an order, releases). ID_PESAGEM_DESOSSA is 0 for an entry about
-- the order as a whole.
CREATE TABLE zelta_pec.pesagem_desossa_log (
    id_pesagem_desossa_log  bigint        NOT NULL PRIMARY KEY
                                          DEFAULT nextval('zelta_pec.sq_pesagem_desossa_log'),
    id_pesagem_desossa      bigint        NOT NULL DEFAULT 0,
    data                    timestamp(0)  NOT NULL DEFAULT LOCALTIMESTAMP,
    username                varchar(60)   NOT NULL,
    descricao               varchar(4000),
    liberacao               numeric(1)    NOT NULL DEFAULT 0,
    id_ordem_producao       bigint        REFERENCES zelta_pcp.ordem_producao
);
CREATE INDEX pesagem_desossa_log_ordem ON zelta_pec.pesagem_desossa_log (id_ordem_producao);
