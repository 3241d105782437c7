-- Demo plant: the weighing station's label set-up.
--
--   company 1: enabled for the European Union; returns go to warehouse 12;
--              labels numbered with prefix ZC
--   company 2: not enabled for the European Union, no returns warehouse
--   sales order 5001 (production table 103) goes to the European Union,
--              whose labels print with layout 4
--   products 1 and 2 are produced as materials labelled with layout 2
--   graphics packages: layout 1 needs package 1, layout 2 package 2,
--              layout 4 packages 1 and 3

INSERT INTO zelta_ven.layout_exp (id_layout_exp, codigo_empresa, descricao_etiqueta, etiqueta_ativa, layout) VALUES
 (4, 1, 'ETIQUETA EXPORTAÇÃO UNIÃO EUROPEIA', 1,
  '^XA^CI28^FO40,30^A0N,40,40^FD{DESCRICAO_PRODUTO}^FS^FO40,90^XGR:SELOUE.GRF,1,1^FS^XZ');

INSERT INTO zelta_pec.destino_abate (id_destino_abate, descricao, imprime_etiqueta, layout_etiqueta, data_abate, ph,
                                     tempo_maturacao, quantidade_tempo, classificado_abate, modelo_rastreabilidade,
                                     exigencia_cronologia, mes_minino_cronologia, mes_maximo_cronologia, minimo_ph,
                                     limite_ph, minimo_ph_maturado, limite_ph_maturado, mercado_interno, tipo_destino)
VALUES
 (1, 'UNIÃO EUROPEIA',  1, 4,    1, 1, 1, 24, 1, 'S', 1, 0, 30, 5.40, 5.80, 5.40, 6.00, 0, 'E'),
 (2, 'MERCADO INTERNO', 0, NULL, 0, 0, 0,  0, 0, 'N', 0, NULL, NULL, NULL, NULL, NULL, NULL, 1, 'D');

INSERT INTO zelta_ven.ordem_venda (id_ordem_venda, codigo_empresa, id_destino_abate) VALUES
 (5001, 1, 1),
 (5002, 1, 2);

INSERT INTO zelta_mat.material (codigo_material, sequencial_produto, id_layout_exp) VALUES
 (1, 1, 2),
 (2, 2, 2);

INSERT INTO zelta_pcp.pacote_grf (id_pacote_grf, descricao) VALUES
 (1, 'LOGOTIPOS ZELTA'),
 (2, 'CARIMBO SIF'),
 (3, 'SELOS UNIÃO EUROPEIA');
INSERT INTO zelta_pcp.arquivos_grf (id_arquivos_grf, id_pacote_grf, nome_arquivo, arquivo) VALUES
 (1, 1, 'LOGO.GRF',    '~DGR:LOGO.GRF,8,1,FFFFFFFFFFFFFFFF'),
 (2, 2, 'SIF.GRF',     '~DGR:SIF.GRF,8,1,F0F0F0F0F0F0F0F0'),
 (3, 3, 'SELOUE.GRF',  '~DGR:SELOUE.GRF,8,1,0F0F0F0F0F0F0F0F');
INSERT INTO zelta_ven.layout_exp_grf (id_layout_exp, id_pacote_grf) VALUES
 (1, 1), (2, 2), (4, 1), (4, 3);

-- Company 1's new boxes (returns, grouped boxes, quarters) are numbered in
-- ten digits, the length its barcode layout reads.
INSERT INTO zelta_pcp.parametro_numero_etiqueta (codigo_empresa, prefixo, numero_inicial, numero_final, qtde_digitos,
                                                 formato_numero_caixa) VALUES
 (1, 'ZC', 1, 9999999999, 10, '0000000000'),
 (2, 'SA', 1, 999999,      6, NULL);

INSERT INTO zelta_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, devolucao) VALUES
 (12, 1, 'ALMOXARIFADO DEVOLUÇÕES', 1);
INSERT INTO zelta_ven.parametros (codigo_empresa, almoxarifado_devolucao) VALUES
 (1, 12),
 (2, NULL);

INSERT INTO zelta_pec.parametros (codigo_empresa, habilitado_ue) VALUES
 (1, 1),
 (2, 0);
