-- The sanitary certificate that came with the animals of an order, printed
-- on the production-entry report's header.
ALTER TABLE zelta_pcp.ordem_producao ADD COLUMN numero_certificado varchar(30);
