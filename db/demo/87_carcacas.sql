-- Demo plant: carcass pieces read by their traceability labels at order 1004
-- (line 1, markets UE and CL; see 82) and hook racks of boxes on line 2.
--
-- A traceability label is 'R', the slaughter record in 13 digits, the band
-- (1/A, 2/B) and the piece (1 hindquarter, 2 flank, 3 forequarter):
-- R000000000100111 is record 1001, band A, hindquarter.
--
-- Slaughter records beside those of 82:
--   1012, 1013  accepted at order 1004, as 1001 (a rack of two reads both)
--   1014        its band A hindquarter was already read at deboning
--   1015        no carcass weighing on the slaughter floor
--
-- Hook racks of boxes (label 'G' + the rack in 15 digits):
--   G000000000000001  boxes 0000100031 and 0000100032, in stock
--   G000000000000002  dismantled yesterday
--   G000000000000003  boxes 0000100033 (in stock) and 0000100034 (shipped)

INSERT INTO zelta_pec.registro_abate (id_registro_abate, id_carcaca_pesagem, id_lote_abate, data_abate, sequencia_abate,
                                      id_especie, id_tipificacao, id_qualidade, id_idade, id_dia, numero_brinco,
                                      id_endereco_almoxarifado, procedencia_final, procedencia_final_b,
                                      classificacao_chile_a, classificacao_chile_b, resultado_classificacao)
SELECT r.id, r.carcaca, 1, CURRENT_DATE - 1 + TIME '07:00' + r.id % 100 * INTERVAL '1 minute', r.id % 100, 1, 1, 1, 2,
       1, NULL, 1, 1, 1, 'V', 'C', 'EX'
  FROM (VALUES (1012, 71012), (1013, 71013), (1014, 71014), (1015, NULL)) AS r (id, carcaca);

UPDATE zelta_pec.registro_abate SET a1 = 1 WHERE id_registro_abate = 1014;

INSERT INTO zelta_pec.historico_abertura_camara_item (id_historico_abertura_camara, id_registro_abate, valor_ph,
                                                      resultado_classificacao) VALUES
 (1, 1012, 5.60, 'EX'),
 (1, 1013, 5.65, 'EX'),
 (1, 1014, 5.60, 'EX'),
 (1, 1015, 5.60, 'EX');

INSERT INTO zelta_pcp.gancheira (id_gancheira, codigo_empresa, data_montagem, data_desmontagem, usuario_desmontagem) VALUES
 (1, 1, CURRENT_DATE - 1 + TIME '15:00', NULL, NULL),
 (2, 1, CURRENT_DATE - 2 + TIME '15:00', CURRENT_DATE - 1 + TIME '08:30', 'SUPERVISOR'),
 (3, 1, CURRENT_DATE - 1 + TIME '15:30', NULL, NULL);
SELECT setval(pg_get_serial_sequence('zelta_pcp.gancheira', 'id_gancheira'), 100);

INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, quantidade,
                                    tipo_movimento, especie_movimento, data_validade, codigo_almoxarifado,
                                    id_parametro_lote, id_linha_producao, codigo_sif, usuario, id_gancheira, expedido)
SELECT b.id, b.numero, CURRENT_DATE - 2, 1, b.peso, 1, 1, 'PRD', CURRENT_DATE + 5, 10, 1, 1, '1234', 'SUPERVISOR',
       b.gancheira, b.expedido
  FROM (VALUES (100031, '0000100031', 58.400, 1, 0),
               (100032, '0000100032', 61.100, 1, 0),
               (100033, '0000100033', 59.700, 3, 0),
               (100034, '0000100034', 60.200, 3, 1))
       AS b (id, numero, peso, gancheira, expedido);

-- Automatic quartering: product 1002 (DIANTEIRO BOVINO) is quartered at the
-- station, where the plant generates stock at slaughter. Table 107 on line 1
-- (order 1008) debones forequarters of carcasses slaughtered yesterday; a
-- piece of it without a quarter becomes a quarter and its box when weighed,
-- under the running carcass-rail table 402 (see 03).
UPDATE zelta.config_zelta SET gerar_estoque_abate = 'X';
UPDATE zelta_ven.produto SET quarteio_automatico = 1 WHERE codigo_produto = 1002;
INSERT INTO zelta_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, codigo_empresa, descricao, data_programacao, id_familia,
                                  operacao, origem, prioridade, lote_abate_etiqueta, id_turno, data_encerramento,
                                  usuario_criacao, data_criacao) VALUES
 (107, 1, 1, 'DESOSSA DIANTEIRO - QUARTEIO NA DESOSSA', CURRENT_DATE, 2, 'D', 'P', 7, 0, NULL, NULL, 'SUPERVISOR',
  CURRENT_DATE - 1);
INSERT INTO zelta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio, data_fim, acao, motivo, usuario)
VALUES (107, 'A', CURRENT_DATE + TIME '05:00', NULL, NULL, 'Início da produção', 'SUPERVISOR');
INSERT INTO zelta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, sequencial_produto, id_procedencia,
                                      id_parametro_lote, id_processo, data, data_abate, quantidade, codigo_unidade_medida,
                                      situacao, placa, observacao_ordem_producao) VALUES
 (1008, 107, 1, 2, 2, 1, NULL, CURRENT_DATE, CURRENT_DATE - 1, 400, 'KG', NULL, NULL, NULL);
-- For stock: the domestic market's origins apply.
INSERT INTO zelta_pcp.item_tabela_pcp (id_tabela_pcp, sequencial_produto, quantidade, id_ordem_venda, id_idioma)
VALUES (107, 2, 400, NULL, 2);
