-- Demo plant: the devices of the weighing stations (see 04_estacoes.sql for
-- the stations and their scale items). Each scale's frame settings match one
-- format of the scale simulator (tools/scale-sim, format named below); the
-- COMn names reach the simulators' pseudo-terminals through the station's
-- port mapping ([Ports] in the station settings file).
--
--   machine, company 1: TOLEDO serial scale on COM1 (format toledo, the
--                       model's own reading), network scale on 127.0.0.1:4001
--                       (format generic, 2 decimals), serial barcode reader on
--                       COM3 (packets end at CR)
--   machine, company 2: station row without scale items: generic serial
--                       scale on COM4 (format generic, 2 decimals), keyboard
--                       reader
--   DEMO,    company 1: LIDER scale on COM2 read by the generic parser with
--                       stability from three repeats (format repeat),
--                       keyboard reader
--   DEMO,    company 2: nothing configured

-- Station-wide values and default scale settings.
UPDATE zelta_pcp.parametro_balanca p
   SET bits_segundos = 9600, bits_dados = 8, bits_parada = 1, paridade = 'NENHUM', controle_fluxo = 'NENHUM',
       inicio_string = 2, fim_string = 13, sleep = 0,
       utiliza_estabilizacao_balanca = s.estab, utiliza_estabilizacao_balancao = 1,
       caracter_estab = s.caracter, posicoes_estab = s.pos_estab, posicoes_peso = s.pos_peso, tamanho_string = 6,
       quantidade_verificacao_peso = s.verificacoes,
       tipo_leitor = s.tipo_leitor, porta_leitor = s.porta_leitor,
       string_inicio_leitor = '', string_fim_leitor = s.fim_leitor,
       bits_segundos_leitor = 9600, bits_dados_leitor = 8, bits_parada_leitor = 1,
       paridade_leitor = 'NENHUM', controle_fluxo_leitor = 'NENHUM', enviar_feedback_leitor_serial = 0,
       ativa_leitor_2 = 0, utiliza_leitor_ph = 0, usa_spool_impressao_etiqueta = 0, utiliza_rfid = 0
  FROM (VALUES (:'estacao', 1, 1, '0', 3, 5, 0, 'S', 'COM3', E'\r'),
               (:'estacao', 2, 1, 'S', 2, 3, 0, 'L', NULL,   NULL),
               ('DEMO',     1, 0, NULL, 0, 2, 3, 'L', NULL,   NULL))
       AS s (estacao, codigo_empresa, estab, caracter, pos_estab, pos_peso, verificacoes, tipo_leitor, porta_leitor,
             fim_leitor)
 WHERE p.estacao = s.estacao AND p.codigo_empresa = s.codigo_empresa
   AND NOT (s.estacao = 'DEMO' AND :'estacao' = 'DEMO');

-- The machine's second company weighs on a scale of its own.
UPDATE zelta_pcp.parametro_balanca SET porta = 'COM4'
 WHERE estacao = :'estacao' AND codigo_empresa = 2 AND :'estacao' <> 'DEMO';

-- The machine's network scale sends the generic frame: stability character
-- 'S' at position 2, weight from position 3.
UPDATE zelta_pcp.parametro_balanca_item i
   SET posicoes_estab = 2, caracter_estab = 'S', posicoes_peso = 3, detectar_porta_serial = 0
  FROM zelta_pcp.parametro_balanca p
 WHERE p.id_parametro_balanca = i.id_parametro_balanca
   AND p.estacao = :'estacao' AND p.codigo_empresa = 1 AND i.comunicacao = 'I';

UPDATE zelta_pcp.parametro_balanca_item
   SET detectar_porta_serial = 0, protocolo_captura_peso = 0
 WHERE comunicacao = 'S';
