-- Demo plant: the weighing station's tares, containers and lists.
--
--   company 1: tares not fixed (the products' tares apply), 4 pieces per hook rack,
--              minimum weight 10 % of the piece's gross weight
--   company 2: fixed tares (trolley 3.500, hook rack 1.000)
--   product 1003 (PONTA DE AGULHA) is weighed in an industrial container on
--              rods of 1.500 kg

UPDATE zelta_pcp.parametros
   SET hora_inicio_dia = '05:00', limite_peso_minimo = 10, limite_peso_maximo = 150,
       data_abate_mercado_destino = 0, tara_fixa_desossa = 0, tara_carretilha = 3.300, tara_gancheira = 1.100
 WHERE codigo_empresa = 1;
UPDATE zelta_pcp.parametros
   SET hora_inicio_dia = '05:00', limite_peso_minimo = 10, limite_peso_maximo = 150,
       data_abate_mercado_destino = 0, tara_fixa_desossa = 1, tara_carretilha = 3.500, tara_gancheira = 1.000
 WHERE codigo_empresa = 2;

UPDATE zelta_ven.produto SET peso_bruto = peso_medio;
UPDATE zelta_ven.produto SET utiliza_recipiente_industrial = 1, tara_vara = 1.500 WHERE codigo_produto = 1003;

INSERT INTO zelta_pcp.recipiente_industrial (id_recipiente_industrial, codigo, descricao, peso) VALUES
 (1, 1, 'CAIXA PLÁSTICA 60 L', 10.000),
 (2, 2, 'CAIXA PLÁSTICA 90 L', 14.500),
 (3, 3, 'CARRINHO INOX',       32.000);

INSERT INTO zelta_pec.especie_gado (id_especie_gado, descricao) VALUES
 (1, 'BOVINO'), (2, 'BUBALINO'), (3, 'SUÍNO');
INSERT INTO zelta_pec.tipificacao_gado (id_tipificacao_gado, sigla, descricao) VALUES
 (1, 'B', 'BOI'), (2, 'V', 'VACA'), (3, 'N', 'NOVILHO');
INSERT INTO zelta_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES
 (1, 'PADRÃO'), (2, 'ESPECIAL'), (3, 'INDUSTRIAL');
