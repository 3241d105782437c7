-- The operator's message for a lost database connection. The station now
-- resets a connection the server dropped and sets its session up again at
-- the next operation, so the message no longer sends the operator out of
-- the window: it says the connection was lost and the station reconnects,
-- and asks for a look at the grid, since the operation under way may or may
-- not have been recorded. A station with no connection at all ("Not
-- connected to the database") still has to be opened again.

UPDATE zelta.traducao_erro
   SET mensagem = 'A conexão com o banco de dados foi perdida e a operação pode não ter sido concluída. '
                  'A estação se reconecta na próxima operação; confira a grade antes de repeti-la.'
 WHERE id_traducao_erro IN (11, 114, 115, 116);
