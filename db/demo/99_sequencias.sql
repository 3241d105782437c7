-- Demo plant: the demo gives its own ids; move every id generator of the
-- plant's schemas past the highest id in use.
DO $$
DECLARE
    r      record;
    v_max  bigint;
BEGIN
    FOR r IN SELECT c.table_schema, c.table_name, c.column_name
               FROM information_schema.columns c
              WHERE c.is_identity = 'YES'
                AND c.table_schema LIKE 'zelta%'
    LOOP
        EXECUTE format('SELECT max(%I) FROM %I.%I', r.column_name, r.table_schema, r.table_name) INTO v_max;
        IF v_max IS NOT NULL THEN
            PERFORM setval(pg_get_serial_sequence(format('%I.%I', r.table_schema, r.table_name), r.column_name), v_max);
        END IF;
    END LOOP;
END
$$;
