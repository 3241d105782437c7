-- Demo plant: companies, configuration, users' permissions and registers.
-- Loaded by "pesagem-db demo" in one transaction, after the migrations.
-- Operators (database roles created by the tool): OPERADOR may weigh by hand,
-- OPERADOR2 may not (and may not delete records), SUPERVISOR releases.

-- A moment of today between midnight (0) and the time of loading (1): the
-- demo's history and weighings of today lie in today's past whatever the
-- hour of loading.
CREATE FUNCTION pg_temp.hoje(p_fracao numeric) RETURNS timestamp(0)
    LANGUAGE sql STABLE
AS $$ SELECT CAST(CURRENT_DATE + (LOCALTIMESTAMP - CURRENT_DATE) * p_fracao AS timestamp(0)) $$;

INSERT INTO zelta.config_zelta (id_config_zelta, versao_controle_estoque, arquivo_balanca_desossa,
                                utiliza_rendimento, gerar_estoque_abate, imprimir_etq_quarteio)
VALUES (1, 1, NULL, 0, NULL, 1);

-- Company 1 carries a small PNG logo (24 x 12 pixels).
INSERT INTO zelta_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, numero_sif, cidade, uf, logotipo) VALUES
 (1, 'Frigorífico Zelta Ltda', 'ZELTA CARNES', '12.345.678/0001-90', '1234', 'Campo Grande', 'MS',
  decode('89504e470d0a1a0a0000000d49484452000000180000000c0802000000f752ea22000000414944415478da63e81111a10a6280b3fe9305b018442a4236854c83d08c20c720ac469066101e23883588a011840d22d2087c069164047683c83062d02448340400f7422f1cf8ba55ef0000000049454e44ae426082', 'hex')),
 (2, 'Frigorífico Serra Azul S.A.', 'SERRA AZUL', '98.765.432/0001-10', '4321', 'Rio Verde', 'GO', NULL);

INSERT INTO zelta.usuario_empresa (usuario, codigo_empresa, padrao) VALUES
 ('OPERADOR', 1, 1),
 ('OPERADOR', 2, 0),
 ('OPERADOR2', 1, 1);
-- SUPERVISOR has no row: every company is visible to it.

INSERT INTO zelta.usuario_permissao (usuario, no_insert, no_update, no_delete) VALUES
 ('OPERADOR2', 0, 0, 1),
 ('SUPERVISOR', 0, 0, 0);

INSERT INTO zelta_rh.funcionario (id_funcionario, codigo_empresa, nome, username, permite_pesagem_desossa_manual,
                                  permitir_pesagem_desossa_aut, pesagem_desossa_manual, pesagem_desossa_leitor,
                                  permite_impressao_2_via, libera_pesagem_desossa) VALUES
 (1, 1, 'João da Silva',      'OPERADOR',   1, 1, 1, 1, 0, 0),
 (2, 1, 'Maria Aparecida',    'OPERADOR2',  0, 0, 0, 1, 0, 0),
 (3, 1, 'Carlos Supervisor',  'SUPERVISOR', 1, 1, 1, 1, 1, 1);

INSERT INTO zelta_ven.unidade_medida (codigo_unidade_medida, descricao) VALUES
 ('KG', 'QUILOGRAMA'),
 ('UN', 'UNIDADE'),
 ('CX', 'CAIXA');

INSERT INTO zelta_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, forma_movimentacao,
                               materia_prima, dias_validade, peso_medio, peso_minimo, peso_maximo,
                               tara_carretilha, tara_gancheira, tara_balancim, embalagem_individual, embalagem_coletiva) VALUES
 (1,  1001, 'TRASEIRO BOVINO ESPECIAL',    'KG', NULL, 1,   5,  58.000, 30.000, 95.000, 4.500, 1.200, 2.000, 0.000, 0.000),
 (2,  1002, 'DIANTEIRO BOVINO',            'KG', NULL, 1,   5,  48.000, 25.000, 80.000, 4.500, 1.200, 2.000, 0.000, 0.000),
 (3,  1003, 'PONTA DE AGULHA BOVINA',      'KG', NULL, 1,   5,  22.000, 10.000, 40.000, 4.500, 1.200, 2.000, 0.000, 0.000),
 (4,  1010, 'CAIXA DE RETALHO BOVINO',     'KG', 'L',  1,  90,  20.000,  5.000, 30.000, NULL,  NULL,  NULL,  0.050, 0.900),
 (5,  2001, 'CARNE MOÍDA BOVINA 1 KG',     'UN', NULL, 1, 120,   1.000,  0.950,  1.100, NULL,  NULL,  NULL,  0.010, 0.600),
 (6,  2002, 'PALETA SUÍNA',                'KG', NULL, 1,   5,   8.500,  4.000, 14.000, NULL,  NULL,  NULL,  0.000, 0.000),
 (7,  2003, 'TOUCINHO SUÍNO',              'KG', NULL, 1,   5,   6.000,  2.000, 12.000, NULL,  NULL,  NULL,  0.000, 0.000),
 (8,  2010, 'LINGUIÇA TOSCANA 5 KG',       'UN', NULL, 0,  60,   5.000,  4.800,  5.300, NULL,  NULL,  NULL,  0.020, 0.700),
 (9,  3001, 'COSTELA BOVINA',              'KG', 'S',  1,   5,  15.000,  6.000, 30.000, 4.500, 1.200, NULL,  0.000, 0.000),
 (10, 1004, 'CARCAÇA BOVINA',              'KG', NULL, 1,   3, 130.000, 80.000, 200.000, 4.500, 1.200, 2.000, 0.000, 0.000);

INSERT INTO zelta_pcp.familia (id_familia, descricao, referencia_rastreabilidade) VALUES
 (1, 'BOVINOS - TRASEIRO', 1),
 (2, 'BOVINOS - DIANTEIRO', 3),
 (3, 'BOVINOS - PONTA DE AGULHA', 2),
 (4, 'SUÍNOS', NULL),
 (5, 'EMBUTIDOS', NULL);

INSERT INTO zelta_pcp.familia_produto (id_familia, sequencial_produto) VALUES
 (1, 1), (1, 10), (2, 2), (2, 10), (3, 3), (3, 4), (4, 6), (4, 7), (5, 5), (5, 6), (5, 7), (1, 9);

INSERT INTO zelta_pec.procedencia (id_procedencia, descricao, cidade, uf) VALUES
 (1, 'ABATE PRÓPRIO',        'Campo Grande', 'MS'),
 (2, 'FAZENDA SANTA LUZIA',  'Campo Grande', 'MS'),
 (3, 'FAZENDA BOA VISTA',    'Rio Verde',    'GO'),
 (4, 'GRANJA SÃO JOÃO',      'Chapecó',      'SC');

INSERT INTO zelta_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao, data_inicio) VALUES
 (1, 1, 'L001', 'LOTE PADRÃO DESOSSA',        CURRENT_DATE - 30),
 (2, 1, 'L002', 'LOTE EXPORTAÇÃO UNIÃO EUROPEIA', CURRENT_DATE - 30),
 (3, 1, 'L003', 'LOTE INDUSTRIALIZADOS',      CURRENT_DATE - 30),
 (4, 2, 'L001', 'LOTE PADRÃO SERRA AZUL',     CURRENT_DATE - 30);

INSERT INTO zelta_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES
 (10, 1, 'ALMOXARIFADO DESOSSA'),
 (11, 1, 'ALMOXARIFADO INDUSTRIALIZADOS'),
 (20, 2, 'ALMOXARIFADO SERRA AZUL');

INSERT INTO zelta_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, descricao, busca) VALUES
 (1, 10, 'CÂMARA 01 - RUA A', 'C01A'),
 (2, 10, 'CÂMARA 02 - RUA B', 'C02B'),
 (3, 11, 'ESTOQUE INDUSTRIAL', 'IND'),
 (4, 20, 'CÂMARA 01 SERRA AZUL', 'SA01');

INSERT INTO zelta_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, especie) VALUES
 (110, 'ENTRADA RETORNO DESOSSA', 'E'),
 (120, 'ENTRADA PRODUÇÃO', 'E'),
 (210, 'SAÍDA PARA DESOSSA', 'S');

INSERT INTO zelta_ven.layout_exp (id_layout_exp, codigo_empresa, descricao_etiqueta, etiqueta_ativa, layout) VALUES
 (1, 1, 'ETIQUETA ENTRADA DESOSSA 100X50', 1,
  '^XA^CI28^FO40,30^A0N,40,40^FD{DESCRICAO_PRODUTO}^FS^FO40,90^A0N,30,30^FDPESO: {PESO} KG^FS^XZ'),
 (2, 1, 'ETIQUETA ENTRADA INDUSTRIALIZADOS', 0,
  '^XA^CI28^FO40,30^A0N,40,40^FD{DESCRICAO_PRODUTO}^FS^XZ'),
 (3, 2, 'ETIQUETA SERRA AZUL', 1,
  '^XA^CI28^FO40,30^A0N,40,40^FD{DESCRICAO_PRODUTO}^FS^XZ');
