-- Demo plant: every demo user may use company 1's lots; the standard and
-- export lots are for cattle and buffalo of the beef families, the
-- processed-products lot for pigs of the pork and sausage families.
INSERT INTO zelta_pcp.parametro_lote_usuario (id_parametro_lote, usuario)
SELECT l.id_parametro_lote, u.usuario
  FROM zelta_pcp.parametro_lote l
 CROSS JOIN (VALUES ('OPERADOR'), ('OPERADOR2'), ('SUPERVISOR')) AS u (usuario);

INSERT INTO zelta_pcp.parametro_lote_especie (id_parametro_lote, id_especie_gado) VALUES
 (1, 1), (1, 2), (2, 1), (2, 2), (3, 3), (4, 1);

INSERT INTO zelta_pcp.familia_lote (id_familia, id_parametro_lote) VALUES
 (1, 1), (1, 2), (2, 1), (2, 2), (3, 1), (4, 3), (5, 3);
