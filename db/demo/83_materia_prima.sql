-- Demo plant: raw material beyond the orders' own products.
--
--   every species has weight classes (a species without any cannot be weighed)
--   product 1051 TRASEIRO BOVINO RECLASSIFICADO is product 1001 under another
--              code (composed of it alone): Serra Azul reclassifies products at
--              entry, so order 6001 (table 601) takes 1051 as well as 1001
--   order 2003 (table 201, PONTA DE AGULHA) takes its raw material from
--              receiving 8301, which received only PONTA DE AGULHA: weighing
--              another product of the table there gives "Produto não permitido!"

INSERT INTO zelta_pec.classificacao_pesagem (id_especie_gado, descricao, peso_inicial, peso_final) VALUES
 (1, 'BOVINO LEVE',       0.000,  240.000),
 (1, 'BOVINO MÉDIO',    240.001,  300.000),
 (1, 'BOVINO PESADO',   300.001, 9999.999),
 (2, 'BUBALINO',          0.000, 9999.999),
 (3, 'SUÍNO',             0.000, 9999.999);

INSERT INTO zelta_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, materia_prima,
                               dias_validade, peso_medio, peso_minimo, peso_maximo, peso_bruto,
                               tara_carretilha, tara_gancheira, tara_balancim) VALUES
 (8301, 1051, 'TRASEIRO BOVINO RECLASSIFICADO', 'KG', 1, 5, 58.000, 30.000, 95.000, 58.000, 4.500, 1.200, 2.000);
INSERT INTO zelta_pcp.familia_produto (id_familia, sequencial_produto) VALUES (1, 8301);
INSERT INTO zelta_ven.composicao (sequencial_produto, sequencial_produto_filho, quantidade, romaneio_composicao) VALUES
 (8301, 1, 1, 0);

INSERT INTO zelta_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, data_recepcao, tipo_recepcao) VALUES
 (8301, 1, CURRENT_DATE - 1, NULL);
INSERT INTO zelta_ven.item_recepcao_produto (id_recepcao_produto, sequencial_produto, peso, quantidade) VALUES
 (8301, 3, 480.000, 20);
UPDATE zelta_pcp.ordem_producao SET id_recepcao_produto = 8301 WHERE id_ordem_producao = 2003;
