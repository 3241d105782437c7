-- Demo plant: categories and reasons of production stops, and two stops of
-- today already closed at the machine's station on line 6. Company 2 uses
-- stop control (zelta_pcp.parametros: a stop starts by itself after 5 idle
-- minutes); company 1 does not. Six categories: one more than the stop
-- window shows without scrolling.

INSERT INTO zelta_pcp.categoria_parada (id_categoria_parada, descricao) VALUES
 (1, 'MANUTENÇÃO'),
 (2, 'FALTA DE MATÉRIA-PRIMA'),
 (3, 'QUALIDADE'),
 (4, 'PESSOAL'),
 (5, 'LIMPEZA E SETUP'),
 (6, 'OUTROS');

INSERT INTO zelta_pcp.categoria_parada_motivo (id_categoria_parada_motivo, id_categoria_parada, descricao) VALUES
 (101, 1, 'QUEBRA DA SERRA'),
 (102, 1, 'FALHA NA ESTEIRA'),
 (103, 1, 'FALHA DA BALANÇA'),
 (104, 1, 'FALHA ELÉTRICA'),
 (105, 1, 'MANUTENÇÃO PREVENTIVA'),
 (201, 2, 'FALTA DE CARCAÇAS'),
 (202, 2, 'ATRASO DA CÂMARA FRIA'),
 (203, 2, 'FALTA DE CAIXAS'),
 (301, 3, 'INSPEÇÃO DO SIF'),
 (302, 3, 'RECLASSIFICAÇÃO'),
 (401, 4, 'INTERVALO DE REFEIÇÃO'),
 (402, 4, 'TROCA DE TURNO'),
 (403, 4, 'GINÁSTICA LABORAL'),
 (404, 4, 'REUNIÃO'),
 (501, 5, 'LIMPEZA DA LINHA'),
 (502, 5, 'TROCA DE PRODUTO'),
 (601, 6, 'FALTA DE ENERGIA'),
 (602, 6, 'OUTROS');

INSERT INTO zelta_pcp.controle_parada_producao (id_controle_parada_producao, id_linha_producao, id_tabela_pcp,
                                                estacao_trabalho, data_hora_inicio, data_hora_final, operador,
                                                origem_parada, id_categoria_parada_motivo)
SELECT nextval('zelta_pcp.sq_controle_parada_producao'), 6, 601, :'estacao', s.inicio, s.fim, 'OPERADOR', 0, s.motivo
  FROM (VALUES (pg_temp.hoje(0.50), pg_temp.hoje(0.52), 401),
               (pg_temp.hoje(0.70), pg_temp.hoje(0.71), 102)) AS s (inicio, fim, motivo)
 ORDER BY s.inicio;
