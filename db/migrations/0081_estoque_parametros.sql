-- Companies that print their factory code on box labels: the box number
-- read from a barcode is longer by the factory code's digits. The box
-- number format of automatic quarters.
ALTER TABLE zelta_pcp.parametro_numero_etiqueta
    ADD COLUMN IF NOT EXISTS imprime_empresa       numeric(1)  NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS formato_numero_caixa  varchar(20);

-- Lots of production leftovers: their boxes may enter only orders that ask
-- for leftovers.
ALTER TABLE zelta_pcp.parametro_lote
    ADD COLUMN IF NOT EXISTS sobra_producao numeric(1) NOT NULL DEFAULT 0;
