-- Demo plant: production lines, their processes and users, company
-- parameters and production locations.
--
-- Company 1 (Frigorífico Zelta): no stop control, orders not tied to stations.
-- Company 2 (Serra Azul): stop control on, orders tied to stations.

INSERT INTO zelta_pcp.turno (id_turno, codigo_empresa, descricao, hora_inicio, hora_fim) VALUES
 (1, 1, 'TURNO INTEGRAL', '00:00', '00:00'),
 (2, 1, 'TURNO A', '05:00', '14:00'),
 (3, 1, 'TURNO B', '14:00', '23:00');

INSERT INTO zelta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo, forma_entrada_padrao,
                                      codigo_almoxarifado_producao, id_endereco_almoxarifado, codigo_fabrica,
                                      utiliza_retorno_materia_prima, tp_mov_entrada_retorno_des, especie_relacionada,
                                      possui_etapas_producao, localiza_op_said_prod_codbarra, id_layout_etq_entrada_desossa,
                                      gera_materia_prima_produto, exibir_qntd_prog_ent_prod, permitir_subst_mp_ent_prod,
                                      bloqueia_materia_prima_vencida, visualiza_op_turno) VALUES
 (1, 1, 'DESOSSA BOVINOS - LINHA 1',     1, 'D', 'A', 10, 1, 1, 1, 110,  120, 0, 1, 1,    0, 1, 0, 1, 0),
 (2, 1, 'DESOSSA BOVINOS - LINHA 2',     1, 'D', 'B', 10, 2, 1, 0, NULL, 120, 1, 0, 1,    0, 0, 0, 0, 1),
 (3, 1, 'INDUSTRIALIZADOS - EMBUTIDOS',  1, 'I', 'M', 11, 3, 1, 0, NULL, 120, 0, 0, 2,    1, 1, 1, 0, 0),
 (4, 1, 'TENDAL - REPROCESSO',           1, 'T', 'L', 10, 1, 1, 0, 110,  120, 0, 0, NULL, 0, 0, 0, 0, 0),
 (5, 1, 'DESOSSA SUÍNOS (DESATIVADA)',   0, 'D', 'A', 10, 2, 1, 0, NULL, 120, 0, 0, NULL, 0, 0, 0, 0, 0),
 (6, 2, 'DESOSSA SERRA AZUL',            1, 'D', 'A', 20, 4, 2, 1, 110,  120, 0, 0, 3,    0, 1, 0, 1, 0),
 (7, 2, 'INDUSTRIALIZADOS SERRA AZUL',   1, 'I', 'B', 20, 4, 2, 0, NULL, 120, 1, 0, 3,    1, 1, 0, 0, 0);

INSERT INTO zelta_pcp.usuario_linha_producao (id_linha_producao, usuario)
SELECT l.id_linha_producao, u.usuario
  FROM zelta_pcp.linha_producao l
 CROSS JOIN (VALUES ('OPERADOR'), ('SUPERVISOR')) AS u (usuario);
INSERT INTO zelta_pcp.usuario_linha_producao (id_linha_producao, usuario) VALUES
 (1, 'OPERADOR2'),
 (3, 'OPERADOR2');

INSERT INTO zelta_pcp.processo (id_processo, descricao) VALUES
 (1, 'CORTE TRASEIRO'),
 (2, 'CORTE DIANTEIRO'),
 (3, 'REFILE'),
 (4, 'MOAGEM'),
 (5, 'EMBUTIMENTO');

INSERT INTO zelta_pcp.linha_producao_processo (id_linha_producao_processo, id_linha_producao, id_processo, sequencia,
                                               pesagem_entrada, pesagem_saida, agrupar, imprimir_etiqueta) VALUES
 (1, 2, 1, 1, 'A', 'M', 0, 1),
 (2, 2, 2, 2, 'M', 'M', 0, 1),
 (3, 2, 3, 3, 'M', 'A', 1, 0),
 (4, 7, 4, 1, 'A', 'A', 0, 1),
 (5, 7, 5, 2, 'M', 'A', 1, 1);

INSERT INTO zelta_pcp.parametros (codigo_empresa, controla_producao_terminal, reclas_produtos_entr_desossa,
                                  localiza_materia_prima_desossa, utiliza_controle_paradas, tempo_ocioso_ctrl_paradas,
                                  producao_por_local, exige_produto_materia_prima_op, utiliza_controle_producao,
                                  utiliza_quebra_frio_desossa, pecas_maxima_gancheira) VALUES
 (1, 0, 0, 1, 0, NULL, 0, 0, 1, 0, 4),
 (2, 1, 1, 0, 1, 5,    0, 1, 1, 0, 4);

INSERT INTO zelta_pcp.local_producao (id_local_producao, codigo_empresa, descricao) VALUES
 (1, 1, 'SALA DE DESOSSA 1'),
 (2, 1, 'SALA DE DESOSSA 2'),
 (3, 2, 'SALA DE DESOSSA SERRA AZUL');

INSERT INTO zelta_pcp.local_producao_usuario (usuario, codigo_empresa, id_local_producao) VALUES
 ('OPERADOR', 1, 1),
 ('OPERADOR2', 1, 2),
 ('OPERADOR', 2, 3);
