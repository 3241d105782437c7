-- Demo plant: what the destination markets demand of a carcass, and the
-- slaughter records the quarters come from. Every date is relative to
-- CURRENT_DATE.
--
-- Destinations (also the origins a carcass is enabled for):
--   1 UNIÃO EUROPEIA (UE)  slaughter date of the order, pH 5.40-5.80 (matured
--                          5.40-6.00), 24 maturation hours, no disqualified
--                          carcass, ages up to 30 months; accepts origin UE only
--   2 MERCADO INTERNO (MI) domestic, demands nothing, accepts every origin
--   3 CHILE (CL)           accepts origin UE with Chile classification V or C
-- Table 103 (order 1004) produces for sales orders 5001 (UE) and 5003 (CL);
-- the other tables produce for stock (domestic), so order 2001 on line 2
-- demands nothing of its raw material.
--
-- Slaughter records (carcass weighing = 70000 + record), each showing one
-- rule at order 1004 (the order's slaughter date is yesterday):
--   1001  accepted: origin UE, classification V/C, pH 5.60 in a matured room
--         25 hours, 12-24 months
--   1002  origin MI in band A: not accepted by the UE
--   1003  Chile classification N in band A (C in band B)
--   1004  slaughtered two days ago
--   1005  pH 6.10, above the matured range
--   1006  no pH measured
--   1007  maturation room opened after 14 hours
--   1008  room not marked as a maturation room
--   1009  "CONTUSÃO GRAVE" on the whole carcass: disqualified for the UE
--   1010  24-36 months, older than the UE allows
--   1011  of lot 241, disqualified for the UE
-- Line 1 does not check origins; with ATIVAR_VALIDACAO_PROCEDENCIA = 1 order
-- 1004 takes raw material of origin UE only.

UPDATE zelta_pec.destino_abate SET sigla = 'UE' WHERE id_destino_abate = 1;
UPDATE zelta_pec.destino_abate SET sigla = 'MI' WHERE id_destino_abate = 2;
INSERT INTO zelta_pec.destino_abate (id_destino_abate, descricao, sigla, imprime_etiqueta, layout_etiqueta, data_abate,
                                     ph, tempo_maturacao, quantidade_tempo, classificado_abate, modelo_rastreabilidade,
                                     exigencia_cronologia, mercado_interno, tipo_destino)
VALUES (3, 'CHILE', 'CL', 0, NULL, 0, 0, 0, 0, 0, 'B', 0, 0, 'E');

INSERT INTO zelta_ven.ordem_venda (id_ordem_venda, codigo_empresa, id_destino_abate) VALUES
 (5003, 1, 3);
INSERT INTO zelta_pcp.item_tabela_pcp (id_tabela_pcp, sequencial_produto, quantidade, id_ordem_venda, id_idioma)
VALUES (103, 1, 40, 5003, 2);

INSERT INTO zelta_pec.destino_abate_procedencia (id_destino_abate, id_destino_procedencia, permitir,
                                                 exige_classificacao_chile, classificacoes_permitidas) VALUES
 (1, 1, 1, 0, NULL),
 (1, 2, 0, 0, NULL),
 (1, 3, 0, 0, NULL),
 (2, 1, 1, 0, NULL),
 (2, 2, 1, 0, NULL),
 (2, 3, 1, 0, NULL),
 (3, 1, 1, 1, 'V;C'),
 (3, 3, 1, 1, 'V;C');

INSERT INTO zelta_pec.idade (id_idade, descricao, meses_inicio, meses_fim) VALUES
 (1, 'ATÉ 12 MESES', 0, 12),
 (2, 'DE 12 A 24 MESES', 12, 24),
 (3, 'DE 24 A 36 MESES', 24, 36),
 (4, 'ACIMA DE 36 MESES', 36, 99);

INSERT INTO zelta_pec.dia (id_dia, numero_dia) VALUES
 (1, 1), (2, 2), (3, 3);

INSERT INTO zelta_pec.lote_abate (id_lote_abate, codigo_empresa, numero_lote, sequencia, id_destino_abate, data_abate) VALUES
 (1, 1, 240, 1, 1, CURRENT_DATE - 1),
 (2, 1, 241, 1, 1, CURRENT_DATE - 1),
 (3, 1, 239, 1, 2, CURRENT_DATE - 2);

INSERT INTO zelta_pec.lote_abate_desclassificacao (id_lote_abate, id_destino_abate, motivo, data, usuario) VALUES
 (2, 1, 'CERTIFICADO SANITÁRIO DO LOTE AUSENTE', CURRENT_DATE - 1 + TIME '10:00', 'SUPERVISOR');

INSERT INTO zelta_pcp.ordem_producao_lote (id_ordem_producao, id_lote_abate) VALUES
 (1004, 1),
 (1004, 2);

INSERT INTO zelta_pcp.ordem_producao_procedencia (id_ordem_producao, id_destino_abate) VALUES
 (1004, 1);

INSERT INTO zelta_pec.registro_abate (id_registro_abate, id_carcaca_pesagem, id_lote_abate, data_abate, sequencia_abate,
                                      id_especie, id_tipificacao, id_qualidade, id_idade, id_dia, numero_brinco,
                                      id_endereco_almoxarifado, procedencia_final, procedencia_final_b,
                                      classificacao_chile_a, classificacao_chile_b, resultado_classificacao)
SELECT r.id, 70000 + r.id, r.lote, CURRENT_DATE - r.dias_atras + TIME '07:00' + r.id % 100 * INTERVAL '1 minute',
       r.id % 100, 1, r.tipificacao, 1, r.idade, r.dia, r.brinco, 1, r.origem_a, r.origem_b, r.chile_a, r.chile_b, 'EX'
  FROM (VALUES (1001, 1, 1, 1, 2, 1,    NULL,              1, 1, 'V', 'C'),
               (1002, 1, 1, 1, 2, 1,    NULL,              2, 1, 'V', 'C'),
               (1003, 1, 1, 3, 2, NULL, '076000123456789', 1, 1, 'N', 'C'),
               (1004, 3, 2, 1, 2, 2,    NULL,              1, 1, 'V', 'C'),
               (1005, 1, 1, 1, 2, 1,    NULL,              1, 1, 'V', 'C'),
               (1006, 1, 1, 1, 2, 1,    NULL,              1, 1, 'V', 'C'),
               (1007, 1, 1, 1, 2, 1,    NULL,              1, 1, 'V', 'C'),
               (1008, 1, 1, 1, 2, 1,    NULL,              1, 1, 'V', 'C'),
               (1009, 1, 1, 2, 2, 1,    NULL,              1, 1, 'V', 'C'),
               (1010, 1, 1, 2, 3, 1,    NULL,              1, 1, 'V', 'C'),
               (1011, 2, 1, 1, 2, 1,    NULL,              1, 1, 'V', 'C'))
       AS r (id, lote, dias_atras, tipificacao, idade, dia, brinco, origem_a, origem_b, chile_a, chile_b);

INSERT INTO zelta_mat.camara (id_camara, codigo_empresa, numero, descricao) VALUES
 (1, 1, 1, 'MATURAÇÃO 1'),
 (2, 1, 2, 'MATURAÇÃO 2'),
 (3, 1, 3, 'RESFRIAMENTO');

-- Closed yesterday morning; room 2 was opened the same evening.
INSERT INTO zelta_pec.historico_abertura_camara (id_historico_abertura_camara, id_camara, data_fechamento_camara,
                                                 data_abertura_camara, maturacao, usuario) VALUES
 (1, 1, CURRENT_DATE - 1 + TIME '06:00', CURRENT_DATE + TIME '07:00',     1, 'SUPERVISOR'),
 (2, 2, CURRENT_DATE - 1 + TIME '06:00', CURRENT_DATE - 1 + TIME '20:00', 1, 'SUPERVISOR'),
 (3, 3, CURRENT_DATE - 1 + TIME '06:00', CURRENT_DATE + TIME '07:00',     0, 'SUPERVISOR'),
 (4, 1, CURRENT_DATE - 2 + TIME '06:00', CURRENT_DATE - 1 + TIME '07:00', 1, 'SUPERVISOR');

INSERT INTO zelta_pec.historico_abertura_camara_item (id_historico_abertura_camara, id_registro_abate, valor_ph,
                                                      resultado_classificacao) VALUES
 (1, 1001, 5.60, 'EX'),
 (1, 1002, 5.55, 'EX'),
 (1, 1003, 5.70, 'EX'),
 (4, 1004, 5.50, 'EX'),
 (1, 1005, 6.10, 'NE'),
 (2, 1007, 5.65, 'EX'),
 (3, 1008, 5.50, 'EX'),
 (1, 1009, 5.60, 'EX'),
 (1, 1010, 5.60, 'EX'),
 (1, 1011, 5.60, 'EX');

INSERT INTO zelta_pec.motivo_anomalia (id_motivo_anomalia, descricao) VALUES
 (1, 'HEMATOMA'),
 (2, 'CONTUSÃO GRAVE'),
 (3, 'TUBERCULOSE');

-- A bruise is trimmed off and the carcass still goes to the UE; a serious
-- contusion disqualifies it there.
INSERT INTO zelta_pec.destino_abate_motivo (id_destino_abate, id_motivo_anomalia, motivo_desclassificacao,
                                            desclassifica) VALUES
 (1, 1, 'HEMATOMA', 0),
 (1, 2, 'CONTUSÃO GRAVE', 1),
 (1, 3, 'TUBERCULOSE', 1),
 (3, 3, 'TUBERCULOSE', 1);

INSERT INTO zelta_pec.historico_anomalia (id_registro_abate, id_motivo_anomalia, banda, data, usuario) VALUES
 (1001, 1, 'A',  CURRENT_DATE - 1 + TIME '09:00', 'SUPERVISOR'),
 (1009, 2, 'AB', CURRENT_DATE - 1 + TIME '09:00', 'SUPERVISOR');
