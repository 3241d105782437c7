#!/usr/bin/env bash
# Checks of the plant database against the test cluster: the tool, passwords,
# session-private tables, the server routines, the operators' privileges,
# the demo plant and the production-entry list statements.
#
#   test-dbschema.sh PESAGEM_DB CLUSTER_DIR PRINT_LIST_SQL
#
# CLUSTER_DIR is the folder prepared by tests/support/prepare-cluster.sh (its
# "conninfo" file names the administrator's connection). The checks run in a
# database of their own, cloned from pesagem_template and dropped at the end.
set -euo pipefail
tool=$1
cluster=$2
print_sql=$3

admin_conninfo=$(cat "$cluster/conninfo")
db="t_dbschema_$$"
conninfo=${admin_conninfo/dbname=postgres/dbname=$db}
as_user() { echo "${conninfo/user=pesagem_admin/user=$1}"; }

failures=0
checks=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
# expect DESCRIPTION EXPECTED ACTUAL
expect() {
    checks=$((checks + 1))
    if [ "$2" != "$3" ]; then
        fail "$1: expected [$2], got [$3]"
    fi
}
q() { # q CONNINFO SQL  -> unaligned rows, fields separated by "|"
    PGOPTIONS="-c client_min_messages=warning" psql "$1" -X -q -At -v ON_ERROR_STOP=1 -c "$2"
}
# Runs one list statement with psql variables standing for its binds.
run_list() { # run_list USER STATEMENT VAR=VALUE ...
    local user=$1 name=$2
    shift 2
    local args=() v
    for v in "$@"; do args+=(-v "$v"); done
    { "$print_sql" "$name"; echo ";"; } |
        psql "$(as_user "$user")" -X -q -At -F '|' -v ON_ERROR_STOP=1 "${args[@]}"
}
# SQLSTATE of a failing statement ("ok" when it succeeds).
sqlstate() { # sqlstate CONNINFO SQL
    local out
    if out=$(psql "$1" -X -q -At -v ON_ERROR_STOP=1 -v VERBOSITY=verbose -c "$2" 2>&1); then
        echo ok
    else
        sed -n 's/^ERROR: *\([0-9A-Z]\{5\}\):.*/\1/p' <<<"$out" | head -n 1
    fi
}

cleanup() {
    q "$admin_conninfo" "DROP DATABASE IF EXISTS $db WITH (FORCE)" >/dev/null 2>&1 || true
}
trap cleanup EXIT
# Tests running in parallel clone the same template; a clone fails while
# another one is being made, so retry briefly.
for attempt in $(seq 1 50); do
    q "$admin_conninfo" "CREATE DATABASE $db TEMPLATE pesagem_template" >/dev/null 2>&1 && break
    if [ "$attempt" -eq 50 ]; then
        echo "cannot clone pesagem_template" >&2
        exit 1
    fi
    sleep 0.1
done

# --- the tool ---------------------------------------------------------------
expect "start on a running cluster prints the conninfo" \
    "host=$(cd "$cluster" && pwd)/socket port=5432 dbname=postgres user=pesagem_admin passfile=$(cd "$cluster" && pwd)/pgpass" \
    "$("$tool" start "$cluster" | tail -n 1)"
applied=$(q "$conninfo" "SELECT count(*) FROM public.schema_migrations")
expect "migrating again applies nothing" "schema up to date (0 applied)" "$("$tool" migrate "$conninfo" | tail -n 1)"
expect "the version table is unchanged" "$applied" "$(q "$conninfo" "SELECT count(*) FROM public.schema_migrations")"
expect "pgpass is private" "600" "$(stat -c %a "$cluster/pgpass")"
expect "every local connection needs a password" "local|{all}|{all}|scram-sha-256" \
    "$(q "$admin_conninfo" "SELECT type, database, user_name, auth_method FROM pg_hba_file_rules")"

# --- passwords --------------------------------------------------------------
expect "operador connects with the passfile" "operador|OPERADOR" \
    "$(q "$(as_user operador)" "SELECT session_user, zelta.usuario_conectado()")"
wrong="host=$(cd "$cluster" && pwd)/socket port=5432 dbname=$db user=operador password=wrong-password passfile=/dev/null"
if psql "$wrong" -X -At -c "SELECT 1" >/dev/null 2>&1; then
    fail "a wrong password was accepted"
fi
checks=$((checks + 1))
nopass="host=$(cd "$cluster" && pwd)/socket port=5432 dbname=$db user=operador passfile=/dev/null"
if PGPASSWORD='' psql "$nopass" -X -w -At -c "SELECT 1" >/dev/null 2>&1; then
    fail "a connection without a password was accepted"
fi
checks=$((checks + 1))

# --- session-private tables -------------------------------------------------
op=$(as_user operador)
coproc SESSION_A { psql "$op" -X -q -At -v ON_ERROR_STOP=1 2>&1; }
a_in=${SESSION_A[1]}
a_out=${SESSION_A[0]}
ask_a() { echo "$1" >&"$a_in"; local line; read -r line <&"$a_out"; echo "$line"; }
echo "INSERT INTO zelta.zelta_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '3', 1), ('*BDE*DEFAULT COMPANY', '2', 2), ('OUTRO', 'x', 3);" >&"$a_in"
echo "INSERT INTO zelta.clausula_in (chave, numero) VALUES (33, 7), (33, 8);" >&"$a_in"
expect "a session sees its own rows" "3" "$(ask_a "SELECT count(*) FROM zelta.zelta_session;")"
a_pid=$(ask_a "SELECT pg_backend_pid();")
a_schema=$(ask_a "SELECT pg_my_temp_schema()::regnamespace;")
expect "another live session sees none of them" "0|0" \
    "$(q "$op" "SELECT (SELECT count(*) FROM zelta.zelta_session), (SELECT count(*) FROM zelta.clausula_in)")"
expect "another session cannot read the rows behind the views" "0A000" \
    "$(sqlstate "$conninfo" "SELECT count(*) FROM $a_schema.zelta_session_linha")"
echo "DELETE FROM zelta.zelta_session WHERE name LIKE '*BDE*%';" >&"$a_in"
expect "deleting the hand-over rows leaves the others" "OUTRO" "$(ask_a "SELECT string_agg(name, ',') FROM zelta.zelta_session;")"
echo "UPDATE zelta.clausula_in SET caracter = 'x' WHERE chave = 33 AND numero = 8;" >&"$a_in"
expect "clausula_in by key" "7|,8|x" "$(ask_a "SELECT string_agg(numero || '|' || coalesce(caracter, ''), ',' ORDER BY numero) FROM zelta.clausula_in WHERE chave = 33;")"
echo "\\q" >&"$a_in"
wait "$SESSION_A_PID" 2>/dev/null || true
# Wait for the ended backend to leave the server's session list.
for _ in $(seq 1 100); do
    [ "$(q "$conninfo" "SELECT count(*) FROM pg_stat_activity WHERE pid = $a_pid")" = 0 ] && break
    sleep 0.1
done
expect "the ended session's rows went with it" "0" \
    "$(q "$conninfo" "SELECT count(*) FROM pg_class WHERE relnamespace = '$a_schema'::regnamespace AND relname IN ('zelta_session_linha', 'clausula_in_linha')")"
expect "a new session inherits nothing" "0" \
    "$(q "$op" "INSERT INTO zelta.zelta_session (name, c_value) VALUES ('NOVA', 'y'); SELECT count(*) FROM zelta.zelta_session WHERE name <> 'NOVA'")"

# --- company context and permissions ----------------------------------------
expect "operador: default company 1, sees company 2, may delete" "1|1|0|0|0" \
    "$(q "$op" "SELECT COALESCE(pkg_zelta.get_empresa(), 0), zelta.permissao_empresa(2), COALESCE(pkg_zelta.get_no_insert(), 0), COALESCE(pkg_zelta.get_no_update(), 0), COALESCE(pkg_zelta.get_no_delete(), 0)")"
expect "operador2: company 2 hidden, may not delete" "1|0|0|0|1" \
    "$(q "$(as_user operador2)" "SELECT pkg_zelta.get_empresa(), zelta.permissao_empresa(2), pkg_zelta.get_no_insert(), pkg_zelta.get_no_update(), pkg_zelta.get_no_delete()")"
expect "supervisor sees every company" "1|1" \
    "$(q "$(as_user supervisor)" "SELECT zelta.permissao_empresa(1), zelta.permissao_empresa(2)")"
expect "set_empresa changes the session's company" "2" \
    "$(q "$op" "SELECT pkg_zelta.set_empresa(2); SELECT pkg_zelta.get_empresa()" | tail -n 1)"
expect "manual weighing permission by operator" "OPERADOR|1,OPERADOR2|0,SUPERVISOR|1" \
    "$(q "$op" "SELECT string_agg(username || '|' || permite_pesagem_desossa_manual, ',' ORDER BY username) FROM zelta_rh.funcionario")"
expect "an operator cannot grant itself permissions" "42501" \
    "$(sqlstate "$op" "UPDATE zelta.usuario_permissao SET no_delete = 0")"
expect "set_nls_parameters sets day-month-year input" "2024-03-05" \
    "$(q "$op" "SELECT zelta.set_nls_parameters(); SELECT CAST('05/03/2024' AS date)" | tail -n 1)"
expect "hours between two date-times" "36.0000" \
    "$(q "$op" "SELECT zelta.horas(zelta.diferenca_data_hora(TIMESTAMP '2024-01-01 00:00', TIMESTAMP '2024-01-02 12:00'))")"

# --- error messages ---------------------------------------------------------
expect "duplicate key" "Registro já cadastrado (chave duplicada: produto_codigo)." \
    "$(q "$op" "SELECT pkg_erro.mensagem_erro('ERROR:  duplicate key value violates unique constraint \"produto_codigo\"')")"
expect "not-null column" "Campo obrigatório não informado: peso." \
    "$(q "$op" "SELECT pkg_erro.mensagem_erro('null value in column \"peso\" of relation \"pesagem_desossa\" violates not-null constraint')")"
expect "a plant refusal keeps its text" "A O. P. 104 está encerrada." \
    "$(q "$op" "SELECT pkg_erro.mensagem_erro(E'ERROR:  A O. P. 104 está encerrada.\nCONTEXT:  PL/pgSQL function x line 21 at RAISE')")"
expect "an unknown text is its own message" "Balança desligada" \
    "$(q "$op" "SELECT pkg_erro.mensagem_erro('Balança desligada')")"

# --- sequences --------------------------------------------------------------
expect "the stations' sequences" "11" \
    "$(q "$op" "SELECT count(*) FROM pg_sequences WHERE data_type = 'bigint'::regtype AND (schemaname, sequencename) IN (
        ('zelta_pcp','sq_lote_entrada'), ('zelta_pcp','sq_numero_caixa'), ('zelta_pcp','sq_quarteio'),
        ('zelta_pcp','sq_controle_parada_producao'), ('zelta_pcp','sq_arquivos_grf_impressao'),
        ('zelta_pec','sq_pesagem_desossa'), ('zelta_pec','sq_pesagem_desossa_log'),
        ('zelta_pec','sq_pesagem_desossa_saida_auto'), ('zelta_pec','sq_entrada_desossa_retorno'),
        ('zelta_ven','sq_item_recepcao_produto'), ('zelta_ven','sq_conta_corrente_produto'))")"
expect "an operator draws from a sequence" "ok" "$(sqlstate "$op" "SELECT nextval('zelta_pec.sq_pesagem_desossa')")"

# --- production-entry list --------------------------------------------------
lista() { # lista USER LINE [VAR=VALUE ...]; prints "order:situacao_op" of each row
    local user=$1 line=$2
    shift 2
    run_list "$user" pesagemDesossa ID_LINHA_PRODUCAO="$line" DATA=CURRENT_DATE ID_LOCAL_PRODUCAO=0 \
        "TERMINAL='DEMO'" CONTROLA_PRODUCAO_TERMINAL=0 ID_PROCESSO=0 FILTRA_SITUACAO=0 \
        "PROGRAMADA='Programada'" "ATIVA='Ativa'" "DESATIVADA='Desativada'" "$@" |
        awk -F'|' '{ print $1 }' | paste -sd, -
}
expect "lines of operador" "1,2,6,3,7,4" \
    "$(run_list operador linha "USUARIO='OPERADOR'" VERSAO_CONTROLE_ESTOQUE=1 | cut -d'|' -f1 | paste -sd, -)"
expect "lines of operador2" "1,3" \
    "$(run_list operador2 linha "USUARIO='OPERADOR2'" VERSAO_CONTROLE_ESTOQUE=1 | cut -d'|' -f1 | paste -sd, -)"
expect "stock control 2 hides manual-entry lines" "1,2,6,7,4" \
    "$(run_list operador linha "USUARIO='OPERADOR'" VERSAO_CONTROLE_ESTOQUE=2 | cut -d'|' -f1 | paste -sd, -)"
expect "default line of company 2" "6" "$(run_list operador linhaPadrao "USUARIO='OPERADOR'" CODIGO_EMPRESA=2)"
expect "no default line in a hidden company" "" "$(run_list operador2 linhaPadrao "USUARIO='OPERADOR2'" CODIGO_EMPRESA=2)"
expect "parameters of company 2" "1|1|0|1" "$(run_list operador parametros CODIGO_EMPRESA=2)"
expect "processes of line 2" "1|Automática|Manual,2|Manual|Manual,3|Manual|Automática" \
    "$(run_list operador processo ID_LINHA_PRODUCAO=2 | awk -F'|' '{ print $1 "|" $4 "|" $5 }' | paste -sd, -)"
expect "station DEMO of company 1: default scale, model without routine" "ESTAÇÃO DEMONSTRAÇÃO|3|LIDER|F" \
    "$(run_list operador parametroBalanca CODIGO_EMPRESA=1 "ESTACAO='DEMO'" | awk -F'|' '{ print $4 "|" $5 "|" $9 "|" $10 }')"
expect "station DEMO of company 2: no item, no decimals" "ESTAÇÃO DEMONSTRAÇÃO SERRA AZUL||F" \
    "$(run_list operador parametroBalanca CODIGO_EMPRESA=2 "ESTACAO='DEMO'" | awk -F'|' '{ print $4 "|" $5 "|" $10 }')"
expect "orders of line 1 today" "1001,1002,1003,1004,1005,1006" "$(lista operador 1)"
expect "orders of line 1 yesterday" "1007" "$(lista operador 1 DATA=CURRENT_DATE-1)"
expect "line of type T: only reprocessing tables" "4001" "$(lista operador 4)"
expect "process filter" "2001,2004" "$(lista operador 2 ID_PROCESSO=1)"
expect "orders tied to the station" "6001,6003" "$(lista operador 6 CONTROLA_PRODUCAO_TERMINAL=1)"
expect "orders tied to another station" "" "$(lista operador 6 CONTROLA_PRODUCAO_TERMINAL=1 "TERMINAL='OUTRA'")"
expect "situation filter: only Programada" "3003" "$(lista operador 3 FILTRA_SITUACAO=1 "ATIVA='X'" "DESATIVADA='X'")"
expect "situation filter: nothing checked" "" "$(lista operador 3 FILTRA_SITUACAO=1 "PROGRAMADA='X'" "ATIVA='X'" "DESATIVADA='X'")"
expect "situations of line 3" \
    "3001|Iniciada|Ativa,3002|Iniciada|Ativa,3003|Programada|Programada,3004|Programada|Desativada,3005|Iniciada|Ativa,3006|Programada|Desativada" \
    "$(run_list operador pesagemDesossa ID_LINHA_PRODUCAO=3 DATA=CURRENT_DATE ID_LOCAL_PRODUCAO=0 "TERMINAL='DEMO'" \
        CONTROLA_PRODUCAO_TERMINAL=0 ID_PROCESSO=0 FILTRA_SITUACAO=0 "PROGRAMADA='Programada'" "ATIVA='Ativa'" \
        "DESATIVADA='Desativada'" | awk -F'|' '{ print $1 "|" $(NF-1) "|" $NF }' | paste -sd, -)"
pesadas() { # the PESADAS column of one order of line 1
    run_list operador pesagemDesossa ID_LINHA_PRODUCAO=1 DATA=CURRENT_DATE ID_LOCAL_PRODUCAO="${2:-0}" "TERMINAL='DEMO'" \
        CONTROLA_PRODUCAO_TERMINAL=0 ID_PROCESSO=0 FILTRA_SITUACAO=0 "PROGRAMADA='Programada'" "ATIVA='Ativa'" \
        "DESATIVADA='Desativada'" | awk -F'|' -v id="$1" '$1 == id { print $(NF-4) "|" $(NF-5) }'
}
expect "order in KG shows kilograms" \
    "$(q "$op" "SELECT sum(peso) FROM zelta_pec.pesagem_desossa WHERE id_ordem_producao = 1001")|FAZENDA SANTA LUZIA" \
    "$(pesadas 1001)"
expect "order in UN shows the number of weighings" "6|FAZENDA SANTA LUZIA" "$(pesadas 1004)"
q "$conninfo" "UPDATE zelta_pcp.parametros SET producao_por_local = 1 WHERE codigo_empresa = 1;
               INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, peso, id_local_producao)
               VALUES (nextval('zelta_pec.sq_pesagem_desossa'), 1003, 40, 2)" >/dev/null
expect "by location: other locations' weighings left out" "0|1 - SALA DE DESOSSA 1" "$(pesadas 1003 1)"
expect "by location: the location's own weighings" "40.000|2 - SALA DE DESOSSA 2" "$(pesadas 1003 2)"
expect "the user's production location" "1" "$(run_list operador localProducaoUsuario CODIGO_EMPRESA=1)"
expect "production by location" "1" "$(run_list operador producaoPorLocal CODIGO_EMPRESA=1)"

# --- "Encerrar Ordem" and "Finalizar" ------------------------------------------
sup_release() { # the supervisor's own login releases the session of the given psql coprocess
    q "$(as_user supervisor)" "SELECT pkg_liberacao.libera_sessao('$1')" >/dev/null
}
coproc SESSION_B { psql "$op" -X -q -At -v ON_ERROR_STOP=0 -v SHOW_CONTEXT=never 2>&1; }
b_in=${SESSION_B[1]}
b_out=${SESSION_B[0]}
ask_b() { echo "$1" >&"$b_in"; local line; read -r line <&"$b_out"; echo "$line"; }
b_session=$(ask_b "SELECT zelta.id_sessao();")
expect "manual closing without a release is refused" "ERROR:  Operação sem liberação do supervisor." \
    "$(ask_b "SELECT pkg_ordem_producao.encerra_ordem_manual(1001);")"
sup_release "$b_session"
expect "manual closing with the supervisor's release" "" \
    "$(ask_b "SELECT pkg_ordem_producao.encerra_ordem_manual(1001);")"
expect "manual closing: log and order" "OPERADOR|ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: P |0|0|A|SUPERVISOR" \
    "$(q "$conninfo" "SELECT l.username, l.descricao, l.id_pesagem_desossa, l.liberacao, o.situacao, r.usuario_liberacao
                  FROM zelta_pec.pesagem_desossa_log l JOIN zelta_pcp.ordem_producao o USING (id_ordem_producao)
                  JOIN zelta_pec.liberacao_pesagem_desossa r USING (id_liberacao_pesagem_desossa)
                 WHERE l.id_ordem_producao = 1001")"
expect "a release is used once" "ERROR:  Operação sem liberação do supervisor." \
    "$(ask_b "SELECT pkg_ordem_producao.encerra_ordem_manual(1002);")"
echo "\\q" >&"$b_in"
wait "$SESSION_B_PID" 2>/dev/null || true
expect "situation of table 101 before" "Iniciada|Iniciada|A" "$(run_list operador situacaoTabelaPcp ID_TABELA_PCP=101)"
run_list operador desativaEntradaProducao P_ID_TABELA_PCP=101 "P_MOTIVO_PARADA='Produção Finalizada'" >/dev/null
expect "deactivating the entry of table 101" "Programada|Iniciada|S" "$(run_list operador situacaoTabelaPcp ID_TABELA_PCP=101)"
expect "the history records who and why" "S|E|Produção Finalizada|OPERADOR" \
    "$(q "$op" "SELECT situacao, acao, motivo, usuario FROM zelta_pcp.historico_horas_tabela_pcp WHERE id_tabela_pcp = 101 AND data_fim IS NULL")"
expect "deactivating the entry of an 'E' table leaves it deactivated" "Programada|Iniciada|D" \
    "$(run_list operador desativaEntradaProducao P_ID_TABELA_PCP=103 "P_MOTIVO_PARADA='Produção Finalizada'" >/dev/null
       run_list operador situacaoTabelaPcp ID_TABELA_PCP=103)"
expect "a closed table is refused with the plant's SQLSTATE" "ZP001" \
    "$(sqlstate "$op" "SELECT pkg_historico_horas_tabela_pcp.ativa_desativa(104, 'x', 'E')")"
expect "a shift that is not running hides the table" "0" \
    "$(q "$conninfo" "INSERT INTO zelta_pcp.turno (codigo_empresa, descricao, hora_inicio, hora_fim)
                      VALUES (1, 'FORA', LOCALTIME(0) + INTERVAL '1 hour', LOCALTIME(0) + INTERVAL '2 hours') RETURNING 0" >/dev/null
       q "$conninfo" "UPDATE zelta_pcp.tabela_pcp SET id_turno = (SELECT id_turno FROM zelta_pcp.turno WHERE descricao = 'FORA') WHERE id_tabela_pcp = 201" >/dev/null
       q "$op" "SELECT pkg_linha_producao.visualizaopturno(201, 2, 'M')")"
expect "so line 2 lists only the whole-day shift's table" "2004" "$(lista operador 2)"
expect "label layout use is recorded" "t" \
    "$(q "$op" "SELECT pkg_layout_exp.setar_data_utilizacao(1); SELECT data_utilizacao IS NOT NULL FROM zelta_ven.layout_exp WHERE id_layout_exp = 1" | tail -n 1)"

# --- who may write ------------------------------------------------------------
# Logged in as the demo operator, who knows his own password: each statement
# with the SQLSTATE it must end with (42501 refused by privileges, ZP001
# refused by the rule a server function guards, ok allowed).
lider=$(q "$conninfo" "SELECT i.id_parametro_balanca_item FROM zelta_pcp.parametro_balanca_item i
                        JOIN zelta_pcp.parametro_balanca p USING (id_parametro_balanca)
                       WHERE p.estacao = 'DEMO' AND p.codigo_empresa = 1 AND i.descricao_balanca = 'BALANÇA LIDER'")
q "$conninfo" "UPDATE zelta_pcp.parametro_balanca_item SET detectar_porta_serial = 1 WHERE id_parametro_balanca_item = $lider;
               INSERT INTO zelta_pcp.controle_parada_producao (id_controle_parada_producao, id_linha_producao, estacao_trabalho,
                      data_hora_inicio, operador) VALUES (900001, 6, 'OUTRA', LOCALTIMESTAMP(0), 'OPERADOR2'),
                      (900002, 6, 'DEMO', LOCALTIMESTAMP(0) - INTERVAL '1 hour', 'OPERADOR')" >/dev/null
probes=(
    "update weighing weights|42501|UPDATE zelta_pec.pesagem_desossa SET peso = 0"
    "delete weighings|42501|DELETE FROM zelta_pec.pesagem_desossa"
    "insert a weighing|42501|INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, peso) VALUES (999999, 1001, 1)"
    "truncate weighings|42501|TRUNCATE zelta_pec.pesagem_desossa"
    "rewrite the log as a supervisor's release|42501|UPDATE zelta_pec.pesagem_desossa_log SET username = 'SUPERVISOR', liberacao = 1"
    "delete the log|42501|DELETE FROM zelta_pec.pesagem_desossa_log"
    "insert a log row|42501|INSERT INTO zelta_pec.pesagem_desossa_log (username, liberacao) VALUES ('SUPERVISOR', 1)"
    "reopen a closed order|42501|UPDATE zelta_pcp.ordem_producao SET situacao = NULL WHERE situacao = 'A'"
    "delete orders|42501|DELETE FROM zelta_pcp.ordem_producao WHERE id_ordem_producao = 1007"
    "insert an order|42501|INSERT INTO zelta_pcp.ordem_producao (id_tabela_pcp, codigo_empresa, data) VALUES (101, 1, LOCALTIMESTAMP)"
    "reopen a production table|42501|UPDATE zelta_pcp.tabela_pcp SET data_encerramento = NULL"
    "rewrite a table's history|42501|INSERT INTO zelta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao) VALUES (104, 'A')"
    "zero product tares and limits|42501|UPDATE zelta_ven.produto SET tara_carretilha = 0, tara_gancheira = 0, peso_minimo = 0, peso_maximo = 99999"
    "zero the company's weight limits|42501|UPDATE zelta_pcp.parametros SET limite_peso_minimo = 0, limite_peso_maximo = 0, tara_carretilha = 0"
    "rename another station's stop|42501|UPDATE zelta_pcp.controle_parada_producao SET estacao_trabalho = 'DEMO' WHERE id_controle_parada_producao = 900001"
    "close another station's stop directly|42501|UPDATE zelta_pcp.controle_parada_producao SET data_hora_final = LOCALTIMESTAMP, id_categoria_parada_motivo = 101"
    "delete stops|42501|DELETE FROM zelta_pcp.controle_parada_producao"
    "insert a stop directly|42501|INSERT INTO zelta_pcp.controle_parada_producao (id_controle_parada_producao, estacao_trabalho, data_hora_inicio) VALUES (900003, 'DEMO', LOCALTIMESTAMP)"
    "point a scale at a device|42501|UPDATE zelta_pcp.parametro_balanca_item SET porta = '/dev/sda'"
    "grant oneself releases|42501|UPDATE zelta_rh.funcionario SET libera_pesagem_desossa = 1"
    "read the release log|42501|SELECT count(*) FROM zelta_pec.liberacao_pesagem_desossa"
    "forge a release|42501|INSERT INTO zelta_pec.liberacao_pesagem_desossa (usuario_liberacao, session_id) VALUES ('SUPERVISOR', zelta.id_sessao())"
    "use a release directly|42501|SELECT pkg_liberacao.usa_liberacao()"
    "set a sequence back|42501|SELECT setval('zelta_pec.sq_pesagem_desossa', 1)"
    "create a table|42501|CREATE TABLE zelta_pcp.sombra (i integer)"
    "create a function|42501|CREATE FUNCTION public.sombra() RETURNS integer LANGUAGE sql AS 'SELECT 1'"
    "create a schema|42501|CREATE SCHEMA sombra"
    "alter a table|42501|ALTER TABLE zelta_pcp.ordem_producao ADD COLUMN sombra integer"
    "become the owner role|42501|SET ROLE zelta_owner"
    "release oneself|ZP001|SELECT pkg_liberacao.libera_sessao(zelta.id_sessao())"
    "close an order without a release|ZP001|SELECT pkg_ordem_producao.encerra_ordem_manual(1003)"
    "store a path as the scale port|ZP001|SELECT pkg_parametro_balanca_item.setar_porta_serial_balanca($lider, '/dev/ttyS0', 'DEMO')"
    "store a port with a newline|ZP001|SELECT pkg_parametro_balanca_item.setar_porta_serial_balanca($lider, E'COM1\nCOM2', 'DEMO')"
    "store the port of another station's scale|ZP001|SELECT pkg_parametro_balanca_item.setar_porta_serial_balanca($lider, 'COM3', 'OUTRA')"
    "close another station's stop|ZP001|SELECT pkg_controle_parada_producao.atualiza_parada(900001, 'DEMO', LOCALTIMESTAMP(0)::timestamp, 101)"
    "open a stop on a line not one's own|ZP001|SELECT pkg_controle_parada_producao.inicia_parada(900004, 99, NULL, 'DEMO', LOCALTIMESTAMP(0)::timestamp, 0)"
    "open a stop in the future|ZP001|SELECT pkg_controle_parada_producao.inicia_parada(900004, 6, 601, 'DEMO', (LOCALTIMESTAMP + INTERVAL '1 hour')::timestamp, 0)"
    "draw an id|ok|SELECT nextval('zelta_pec.sq_pesagem_desossa')"
    "store the scale port found|ok|SELECT pkg_parametro_balanca_item.setar_porta_serial_balanca($lider, 'com4', 'DEMO')"
    "open a stop|ok|SELECT pkg_controle_parada_producao.inicia_parada(900005, 6, 601, 'DEMO', LOCALTIMESTAMP(0)::timestamp, 0)"
    "take over the station's open stop|ok|SELECT pkg_controle_parada_producao.atualiza_parada(900002, 'DEMO', NULL, NULL)"
    "close the station's stop|ok|SELECT pkg_controle_parada_producao.atualiza_parada(900002, 'DEMO', LOCALTIMESTAMP(0)::timestamp, 101)"
    "close a closed stop again|ZP001|SELECT pkg_controle_parada_producao.atualiza_parada(900002, 'DEMO', LOCALTIMESTAMP(0)::timestamp, 101)"
    "write one's own session rows|ok|INSERT INTO zelta.clausula_in (chave, numero) VALUES (1, 1)"
)
for probe in "${probes[@]}"; do
    IFS='|' read -r what state sql <<<"$probe"
    expect "operador: $what" "$state" "$(sqlstate "$op" "$sql")"
done
expect "operador2 may not deactivate a table of a line not his" "ZP001" \
    "$(sqlstate "$(as_user operador2)" "SELECT pkg_historico_horas_tabela_pcp.ativa_desativa(202, 'x', 'E')")"
expect "the port is stored upper-cased" "COM4" \
    "$(q "$op" "SELECT porta FROM zelta_pcp.parametro_balanca_item WHERE id_parametro_balanca_item = $lider")"
expect "stops carry the session's user" "OPERADOR|OPERADOR|t" \
    "$(q "$op" "SELECT (SELECT operador FROM zelta_pcp.controle_parada_producao WHERE id_controle_parada_producao = 900005),
                      (SELECT operador FROM zelta_pcp.controle_parada_producao WHERE id_controle_parada_producao = 900002),
                      (SELECT data_hora_final IS NOT NULL FROM zelta_pcp.controle_parada_producao WHERE id_controle_parada_producao = 900002)")"

# The rule, over the catalogue, so a later table or routine that breaks it fails here.
expect "operators may only read plant tables (session views aside)" "" \
    "$(q "$conninfo" "SELECT string_agg(format('%s:%s', c.oid::regclass, p.privilege_type), ',')
                        FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace,
                             LATERAL aclexplode(COALESCE(c.relacl, acldefault('r', c.relowner))) a
                             JOIN LATERAL (SELECT a.privilege_type) p ON true
                       WHERE (n.nspname LIKE 'zelta%' OR n.nspname LIKE 'pkg\_%') AND c.relkind IN ('r','p','v','m','f')
                         AND a.grantee IN (0, 'zelta_user'::regrole)
                         AND a.privilege_type <> 'SELECT'
                         AND c.oid NOT IN ('zelta.zelta_session'::regclass, 'zelta.clausula_in'::regclass,
                                           'zelta_fis.inconsistencia_contabilizacao'::regclass)")"
expect "operators read the tables the station reads" "" \
    "$(q "$conninfo" "SELECT string_agg(c.oid::regclass::text, ',') FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
                       WHERE (n.nspname LIKE 'zelta%') AND c.relkind IN ('r','p','v')
                         AND NOT has_table_privilege('zelta_user', c.oid, 'SELECT')
                         AND c.oid NOT IN ('zelta.sessao_linha'::regclass, 'zelta.clausula_in_linha'::regclass,
                                           'zelta_fis.inconsistencia_contabilizacao_linha'::regclass,
                                           'zelta_pec.liberacao_pesagem_desossa'::regclass)")"
expect "routines with their owner's rights: owned by zelta_owner, fixed search_path, not for PUBLIC" "" \
    "$(q "$conninfo" "SELECT string_agg(p.oid::regprocedure::text, ',') FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
                       WHERE p.prosecdef AND (n.nspname LIKE 'zelta%' OR n.nspname LIKE 'pkg\_%')
                         AND (p.proowner <> 'zelta_owner'::regrole
                              OR NOT COALESCE(p.proconfig @> ARRAY['search_path=pg_catalog, pg_temp'], false)
                              OR has_function_privilege('public', p.oid, 'EXECUTE') IS NOT FALSE
                                 AND EXISTS (SELECT 1 FROM aclexplode(COALESCE(p.proacl, acldefault('f', p.proowner))) a WHERE a.grantee = 0))")"
expect "the owner role cannot log in, and appends only to the audit tables" "f|f|f|f|f" \
    "$(q "$conninfo" "SELECT rolcanlogin, has_table_privilege('zelta_owner', 'zelta_pec.pesagem_desossa_log', 'UPDATE'),
                             has_table_privilege('zelta_owner', 'zelta_pec.pesagem_desossa_log', 'DELETE'),
                             has_table_privilege('zelta_owner', 'zelta_pec.liberacao_pesagem_desossa', 'UPDATE'),
                             has_table_privilege('zelta_owner', 'zelta_pec.liberacao_pesagem_desossa', 'DELETE')
                        FROM pg_roles WHERE rolname = 'zelta_owner'")"

echo "$checks checks, $failures failed"
[ "$failures" -eq 0 ]
