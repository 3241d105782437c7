-- Demo plant: weighing stations. Two stations per company: the machine that
-- loads the demo (psql variable "estacao": the upper-cased host name, at most
-- 15 characters) and 'DEMO'. When the host is itself called DEMO the rows
-- are the same ones.
--
--   machine, company 1: two scales (TOLEDO serial, default; a network scale)
--   machine, company 2: no scale item (station defaults only)
--   DEMO,    company 1: one LIDER scale (model without routine: 'F')
--   DEMO,    company 2: no scale item, no number of decimals

INSERT INTO zelta_pcp.balanca (id_balanca, nome_modelo_balanca, rotina, forma_envio_peso,
                               posicao_inicio_seq_pesagem, tamanho_seq_pesagem) VALUES
 (1, 'TOLEDO',   'F',  NULL, NULL, NULL),
 (2, 'GENERICA', 'G',  1,    2,    6),
 (3, 'LIDER',    NULL, NULL, NULL, NULL),
 (4, 'DIGITRON', 'F',  NULL, NULL, NULL);

INSERT INTO zelta_pcp.parametro_balanca (codigo_empresa, estacao, nome_alias, balanca, porta, numero_decimais)
VALUES (1, :'estacao', 'BALANÇA DESOSSA 01', 'TOLEDO', 'COM1', 3),
       (2, :'estacao', 'BALANÇA SERRA AZUL 01', 'TOLEDO', 'COM1', 2)
ON CONFLICT (estacao, codigo_empresa) DO NOTHING;

INSERT INTO zelta_pcp.parametro_balanca (codigo_empresa, estacao, nome_alias, balanca, porta, numero_decimais)
VALUES (1, 'DEMO', 'ESTAÇÃO DEMONSTRAÇÃO', 'LIDER', 'COM2', 3),
       (2, 'DEMO', 'ESTAÇÃO DEMONSTRAÇÃO SERRA AZUL', NULL, NULL, NULL)
ON CONFLICT (estacao, codigo_empresa) DO NOTHING;

INSERT INTO zelta_pcp.parametro_balanca_item (id_parametro_balanca, id_balanca, padrao, descricao_balanca, comunicacao,
                                              porta, ip, ip_porta, numero_decimais)
SELECT p.id_parametro_balanca, i.id_balanca, i.padrao, i.descricao, i.comunicacao, i.porta, i.ip, i.ip_porta, i.decimais
  FROM zelta_pcp.parametro_balanca p
  JOIN (VALUES (:'estacao', 1, 1, 1, 'BALANÇA PLATAFORMA',  'S', 'COM1', NULL,        NULL, 3),
               (:'estacao', 1, 2, 0, 'BALANÇA REDE',        'I', NULL,   '127.0.0.1', 4001, 2),
               ('DEMO',     1, 3, 1, 'BALANÇA LIDER',       'S', 'COM2', NULL,        NULL, NULL))
       AS i (estacao, codigo_empresa, id_balanca, padrao, descricao, comunicacao, porta, ip, ip_porta, decimais)
    ON i.estacao = p.estacao AND i.codigo_empresa = p.codigo_empresa
 WHERE NOT (i.estacao = 'DEMO' AND :'estacao' = 'DEMO')
 ORDER BY i.id_balanca;

-- Company 2 controls production by station: its orders are tied to both
-- stations (order 6002 is tied to none and never shows there).
INSERT INTO zelta_pcp.ordem_producao_terminal (id_ordem_producao, id_parametro_balanca)
SELECT op.id_ordem_producao, p.id_parametro_balanca
  FROM zelta_pcp.ordem_producao op
  JOIN zelta_pcp.parametro_balanca p ON p.codigo_empresa = op.codigo_empresa
 WHERE op.id_ordem_producao IN (6001, 6003, 7001, 7002)
 ORDER BY op.id_ordem_producao, p.id_parametro_balanca;
