-- Stock pallets of boxes of product 1001 in the production warehouse:
-- pallet 1 of three boxes ready to feed; pallet 2 of five boxes whose third
-- was shipped (no longer in stock); pallet 3 dismantled yesterday; pallet 4
-- of two boxes, read by two stations at once in the tests; pallet 5 mixes a
-- box of 1001 with one of 1003; pallet 6 of boxes of 4, 6 and 10 kg;
-- pallet 7 of boxes of 10 and 15 kg of production table 209, read by their
-- grouped label OP00000020900001001; pallet 8 of two boxes, marked to be
-- dismantled when one of its boxes is read alone.
-- Product 1001 is cut on the carcass rail (line of origin 'T'), so in
-- reader-and-scale mode pallets 1, 2, 4 and 6 are weighed whole and pallet 5
-- is not.
INSERT INTO zelta_pcp.pallet (id_pallet, codigo_empresa, data_montagem, data_desmontagem, usuario_desmontagem) VALUES
 (1, 1, CURRENT_DATE - 1 + TIME '16:00', NULL, NULL),
 (2, 1, CURRENT_DATE - 1 + TIME '16:10', NULL, NULL),
 (3, 1, CURRENT_DATE - 2 + TIME '16:20', CURRENT_DATE - 1 + TIME '09:00', 'SUPERVISOR'),
 (4, 1, CURRENT_DATE - 1 + TIME '16:30', NULL, NULL),
 (5, 1, CURRENT_DATE - 1 + TIME '16:40', NULL, NULL),
 (6, 1, CURRENT_DATE - 1 + TIME '16:50', NULL, NULL),
 (7, 1, CURRENT_DATE - 1 + TIME '17:00', NULL, NULL);
-- Pallet 8 is dismantled as soon as one of its boxes is read alone.
INSERT INTO zelta_pcp.pallet (id_pallet, codigo_empresa, data_montagem, desmontar_automatico) VALUES
 (8, 1, CURRENT_DATE - 1 + TIME '17:10', 1);
SELECT setval(pg_get_serial_sequence('zelta_pcp.pallet', 'id_pallet'), 100);

INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, quantidade,
                                    tipo_movimento, especie_movimento, data_validade, codigo_almoxarifado,
                                    id_parametro_lote, id_linha_producao, codigo_sif, usuario, id_pallet, expedido)
SELECT b.id, lpad(b.id::text, 10, '0'), CURRENT_DATE - 2, b.produto, b.peso, 1, 1, 'PRD', CURRENT_DATE + 5, 10, 1, 1, '1234',
       'SUPERVISOR', b.pallet, b.expedido
  FROM (VALUES (920011, 20.500, 1, 0, 1),
               (920012, 22.250, 1, 0, 1),
               (920013, 19.750, 1, 0, 1),
               (920021, 21.000, 2, 0, 1),
               (920022, 21.500, 2, 0, 1),
               (920023, 22.000, 2, 1, 1),
               (920024, 22.500, 2, 0, 1),
               (920025, 23.000, 2, 0, 1),
               (920031, 24.000, 3, 0, 1),
               (920041, 18.500, 4, 0, 1),
               (920042, 18.750, 4, 0, 1),
               (920051, 20.000, 5, 0, 1),
               (920052, 21.000, 5, 0, 3),
               (920061,  4.000, 6, 0, 1),
               (920062,  6.000, 6, 0, 1),
               (920063, 10.000, 6, 0, 1),
               (920081, 20.000, 8, 0, 1),
               (920082, 21.000, 8, 0, 1))
       AS b (id, peso, pallet, expedido, produto);

INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, quantidade,
                                    tipo_movimento, especie_movimento, data_validade, codigo_almoxarifado,
                                    id_parametro_lote, id_linha_producao, codigo_sif, usuario, id_pallet, id_tabela_pcp)
SELECT b.id, lpad(b.id::text, 10, '0'), CURRENT_DATE - 2, 1, b.peso, 1, 1, 'PRD', CURRENT_DATE + 5, 10, 1, 1, '1234',
       'SUPERVISOR', 7, 209
  FROM (VALUES (920071, 10.000), (920072, 15.000)) AS b (id, peso);

INSERT INTO zelta_ven.linha (sequencial_linha, descricao, origem) VALUES
 (1, 'CORTES DO TENDAL', 'T'),
 (2, 'MIUDOS', NULL);
UPDATE zelta_ven.produto SET sequencial_linha = 1 WHERE codigo_produto = 1001;
UPDATE zelta_ven.produto SET sequencial_linha = 2 WHERE codigo_produto = 1003;
