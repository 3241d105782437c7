<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>AccountingInconsistencyReport</name>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación Inconsistencias Contabilización</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Llave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Zelta - Sistemas Corporativos - RB</source>
        <translation>Zelta - Sistemas Corporativos - RB</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
</context>
<context>
    <name>AutomaticQuartering</name>
    <message>
        <source>Não é possível iniciar/estornar a pesagem! 
Não existe Ordem de Produção Tendal ativa  para a empresa %1 !</source>
        <translation>¡No es posible iniciar/anular el pesaje! 
¡No existe Orden de Producción Tendal activa para la empresa %1!</translation>
    </message>
</context>
<context>
    <name>CarcassValidation</name>
    <message>
        <source>A Etiqueta já foi lida!</source>
        <translation>¡La Etiqueta ya fue leída!</translation>
    </message>
    <message>
        <source>Etiqueta já Lida!</source>
        <translation>¡Etiqueta ya Leída!</translation>
    </message>
    <message>
        <source>Registro Abate (%1) não encontrado!</source>
        <translation>¡Registro Faena (%1) no encontrado!</translation>
    </message>
    <message>
        <source>Não foi encontrada a pesagem da carcaça para esta etiqueta lida!</source>
        <translation>¡No se encontró el pesaje de la canal para esta etiqueta leída!</translation>
    </message>
    <message>
        <source>Operação não permitida!
Esta etiqueta pertence ao abate de &quot;%1&quot;, diferente da data de abate informada no lote &quot;%2&quot;!</source>
        <translation>¡Operación no permitida!
¡Esta etiqueta pertenece a la faena del &quot;%1&quot;, diferente de la fecha de faena informada en el lote &quot;%2&quot;!</translation>
    </message>
    <message>
        <source>É necessário informar o produto!</source>
        <translation>¡Es necesario indicar el producto!</translation>
    </message>
</context>
<context>
    <name>ComPort</name>
    <message>
        <source>Porta não informada.</source>
        <translation>Puerto no informado.</translation>
    </message>
</context>
<context>
    <name>ConfirmationRules</name>
    <message>
        <source>Operação não Permitida! Quantidade de peças esgotada! </source>
        <translation>¡Operación no permitida! ¡Cantidad de piezas agotada! </translation>
    </message>
    <message>
        <source>É necessário informar o Lote!!!</source>
        <translation>¡Es necesario informar el Lote!!!</translation>
    </message>
    <message>
        <source>Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. Checar Cadastro de Lote!!!</source>
        <translation>Lote inexistente o no permitido para el usuario o la Especie de Ganado. ¡Verifique el Registro de Lote!!!</translation>
    </message>
</context>
<context>
    <name>CupsJob</name>
    <message>
        <source>Nenhuma impressora padrão configurada no servidor de impressão (CUPS).</source>
        <translation>No hay ninguna impresora predeterminada configurada en el servidor de impresión (CUPS).</translation>
    </message>
    <message>
        <source>Nenhuma fila do servidor de impressão (CUPS) tem &quot;%1&quot; no nome.</source>
        <translation>Ninguna cola del servidor de impresión (CUPS) tiene &quot;%1&quot; en el nombre.</translation>
    </message>
    <message>
        <source>A porta %1 não é uma fila do servidor de impressão.</source>
        <translation>El puerto %1 no es una cola del servidor de impresión.</translation>
    </message>
    <message>
        <source>Problemas ao abrir conexão com a porta %1 da impressora !</source>
        <translation>¡Problemas al abrir la conexión con el puerto %1 de la impresora !</translation>
    </message>
    <message>
        <source>Servidor de impressão (CUPS) indisponível: %1</source>
        <translation>Servidor de impresión (CUPS) no disponible: %1</translation>
    </message>
    <message>
        <source>A fila %1 recusou o trabalho: %2</source>
        <translation>La cola %1 rechazó el trabajo: %2</translation>
    </message>
    <message>
        <source>Problemas ao enviar dados para a impressora !</source>
        <translation>¡Problemas al enviar datos a la impresora !</translation>
    </message>
    <message>
        <source>Fila %1: %2</source>
        <translation>Cola %1: %2</translation>
    </message>
</context>
<context>
    <name>DataTexts</name>
    <message>
        <source>OP: %1 - %2</source>
        <translation>OP: %1 - %2</translation>
    </message>
    <message>
        <source>OP: %1 Produto: %2 - %3</source>
        <translation>OP: %1 Producto: %2 - %3</translation>
    </message>
</context>
<context>
    <name>DestinationRequirements</name>
    <message>
        <source>A etiqueta lida não foi gerada pela pesagem de Quarteio!
Não é possível obter dados necessários para validação de exigências do destino informado nos Itens da Ordem de Venda desta O.P. !
Esta etiqueta não pode ser lida nesta O.P.!</source>
        <translation>La etiqueta leída no fue generada por el pesaje de Cuarteo!
No es posible obtener los datos necesarios para validar las exigencias del destino informado en los Ítems de la Orden de Venta de esta O.P. !
Esta etiqueta no puede ser leída en esta O.P.!</translation>
    </message>
    <message>
        <source>Operação não permitida!
Esta carcaça pertence a um lote desclassificado para o Mercado de Destino %1!</source>
        <translation>Operación no permitida!
Esta canal pertenece a un lote descalificado para el Mercado de Destino %1!</translation>
    </message>
    <message>
        <source>Não está parametrizado as procedências do Mercado Destino Informado nos Itens desta Ordem de Produção.
Acesse o cadastro de &quot;Destino Abate&quot; e informe as procedências permitidas!!!</source>
        <translation>No están parametrizadas las procedencias del Mercado Destino informado en los Ítems de esta Orden de Producción.
Acceda al registro de &quot;Destino Faena&quot; e informe las procedencias permitidas!!!</translation>
    </message>
    <message>
        <source>O Mercado Destino &quot;%1&quot; - %2 da O.V. não permite carcaças habilitada para &quot;%3&quot; - %4</source>
        <translation>El Mercado Destino &quot;%1&quot; - %2 de la O.V. no permite canales habilitadas para &quot;%3&quot; - %4</translation>
    </message>
    <message>
        <source>O Mercado Destino &quot;%1&quot; da O.V. não permite a Classificação Chile &quot;%2&quot;</source>
        <translation>El Mercado Destino &quot;%1&quot; de la O.V. no permite la Clasificación Chile &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Operação não Pemitida! É necessário informar a Data de Abate para a Ordem de Produção na Aba &quot;Lote Matéria-Prima&quot;.</source>
        <translation>Operación no Permitida! Es necesario informar la Fecha de Faena para la Orden de Producción en la Pestaña &quot;Lote Materia Prima&quot;.</translation>
    </message>
    <message>
        <source>A data de abate da ordem de produção (%1) não é a mesma do abate da carcaça (%2). 
E o destino informado na Ordem de Venda exige que essas datas sejam iguais.!</source>
        <translation>La fecha de faena de la orden de producción (%1) no es la misma de la faena de la canal (%2). 
Y el destino informado en la Orden de Venta exige que esas fechas sean iguales.!</translation>
    </message>
    <message>
        <source>PH não informado para esta Carcaça!
Data Abate: %1
Sequência: %2</source>
        <translation>PH no informado para esta Canal!
Fecha Faena: %1
Secuencia: %2</translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada por PH!
PH Carcaça = %1
PH Mercado Destino = %2 a %3</source>
        <translation>Esta canal no está clasificada por PH!
PH Canal = %1
PH Mercado Destino = %2 a %3</translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada como &quot;EX&quot; - Exportável na Digitação de PH. 
E o destino informado na Ordem de Venda exige que o PH seja verificado.!!</source>
        <translation>Esta canal no está clasificada como &quot;EX&quot; - Exportable en la Digitación de PH. 
Y el destino informado en la Orden de Venta exige que el PH sea verificado.!!</translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada como &quot;EX&quot; ou &quot;NR&quot; - Exportável ou Não Exportável na Digitação de PH. 
E o destino informado na Ordem de Venda exige que o PH seja verificado.!!</source>
        <translation>Esta canal no está clasificada como &quot;EX&quot; o &quot;NR&quot; - Exportable o No Exportable en la Digitación de PH. 
Y el destino informado en la Orden de Venta exige que el PH sea verificado.!!</translation>
    </message>
    <message>
        <source>A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de PH!!</source>
        <translation>La Canal pertenece a una Cámara que NO está marcada como Madurada en la Digitación de PH!!</translation>
    </message>
    <message>
        <source>A quantidade de tempo de maturação - %1 hora(s) -  é maior que o intervalo entre o fechamento e a abertura da câmara (%2) - %3 hora(s) -. 
E o destino informado na Ordem de Venda exige que seja maior ou igual.!!</source>
        <translation>La cantidad de tiempo de maduración - %1 hora(s) -  es mayor que el intervalo entre el cierre y la apertura de la cámara (%2) - %3 hora(s) -. 
Y el destino informado en la Orden de Venta exige que sea mayor o igual.!!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino %1
Motivo(s) :%2</source>
        <translation>Operación no Permitida! Canal fue Descalificada para el Mercado de Destino %1
Motivo(s) :%2</translation>
    </message>
    <message>
        <source>Esta carcaça possui uma cronologia(%1 - %2) não válida para o Destino da Ordem de Venda que prevê Cronologia de &quot;%3 à %4&quot;. 
O destino informado na Ordem de Venda exige que a Cronologia seja válida!!</source>
        <translation>Esta canal posee una cronología(%1 - %2) no válida para el Destino de la Orden de Venta que prevé Cronología de &quot;%3 a %4&quot;. 
El destino informado en la Orden de Venta exige que la Cronología sea válida!!</translation>
    </message>
    <message>
        <source>Nenhuma Procêdencia permitida para essa Ordem de Produção! Por favor, verifique.</source>
        <translation>Ninguna Procedencia permitida para esta Orden de Producción! Por favor, verifique.</translation>
    </message>
    <message>
        <source>Não é possível fazer a Entrada dessa MP, a procedência da mesma é &quot;%1&quot; e não está permitida para esta Ordem de Produção! Procedências permitidas: (%2)!</source>
        <translation>No es posible hacer la Entrada de esta MP, su procedencia es &quot;%1&quot; y no está permitida para esta Orden de Producción! Procedencias permitidas: (%2)!</translation>
    </message>
</context>
<context>
    <name>DeviceState</name>
    <message>
        <source>Desconectado</source>
        <translation>Desconectado</translation>
    </message>
    <message>
        <source>Conectando...</source>
        <translation>Conectando...</translation>
    </message>
    <message>
        <source>Conectado</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>Sem comunicação. Reconectando...</source>
        <translation>Sin comunicación. Reconectando...</translation>
    </message>
    <message>
        <source>Balança sem leituras. Verifique a balança.</source>
        <translation>Balanza sin lecturas. Verifique la balanza.</translation>
    </message>
</context>
<context>
    <name>ErrorTranslator</name>
    <message>
        <source>****** Mensagem Exibida ******</source>
        <translation>****** Mensaje Mostrado ******</translation>
    </message>
    <message>
        <source>****** Mensagem Técnica ******</source>
        <translation>****** Mensaje Técnico ******</translation>
    </message>
</context>
<context>
    <name>ExceptionHandler</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
</context>
<context>
    <name>FrameEscapes</name>
    <message>
        <source>barra invertida no fim da linha</source>
        <translation>barra invertida al final de la línea</translation>
    </message>
    <message>
        <source>escape inválido na posição %1</source>
        <translation>escape inválido en la posición %1</translation>
    </message>
</context>
<context>
    <name>GroupRecording</name>
    <message>
        <source>Problemas ao confirmar processo. Processo cancelado!</source>
        <translation>Problemas al confirmar el proceso. ¡Proceso cancelado!</translation>
    </message>
</context>
<context>
    <name>GroupedLotWeighing</name>
    <message>
        <source>Etiqueta inválida!</source>
        <translation>¡Etiqueta inválida!</translation>
    </message>
    <message>
        <source>Pallet não Encontrado!</source>
        <translation>¡Pallet no Encontrado!</translation>
    </message>
    <message>
        <source>Não Existe(m) mais Etiqueta(s) para ser(em) lida(s) nesta O.P. Por favor verifique!</source>
        <translation>¡No existe(n) más Etiqueta(s) para ser leída(s) en esta O.P. Por favor verifique!</translation>
    </message>
    <message>
        <source>O Peso deve ser maior que zero!</source>
        <translation>¡El Peso debe ser mayor que cero!</translation>
    </message>
    <message>
        <source>O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!</source>
        <translation>¡El Peso de la Etiqueta informada es menor que el peso informado en el pesaje!</translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de Produtos Agrupados por Lote! </source>
        <translation>¡Es necesario informar la Forma de Entrada Lector y Balanza para la lectura de Productos Agrupados por Lote! </translation>
    </message>
</context>
<context>
    <name>HookRackReading</name>
    <message>
        <source>A Etiqueta de Gancheira não Encontrada no Sistema! </source>
        <translation>¡Etiqueta de Gancheta no Encontrada en el Sistema! </translation>
    </message>
    <message>
        <source>Etiqueta da Gancheira já foi desmontada em %1 pelo usuário %2! </source>
        <translation>¡La Etiqueta de la Gancheta ya fue desarmada el %1 por el usuario %2! </translation>
    </message>
</context>
<context>
    <name>LabelQueue</name>
    <message>
        <source>Impressão cancelada: o módulo foi encerrado.</source>
        <translation>Impresión cancelada: el módulo fue cerrado.</translation>
    </message>
</context>
<context>
    <name>LabelsRead</name>
    <message>
        <source>Foram lidas %1 etiquetas. Porém foi informado %2 peças na gancheira!
Cancele a operação ou complete a leitura!</source>
        <translation>Se leyeron %1 etiquetas. ¡Pero se informaron %2 piezas en la gancheta!
¡Cancele la operación o complete la lectura!</translation>
    </message>
    <message>
        <source>Você deve confirmar no botão &quot;OK&quot; ou cancelar o processo no botão &quot;Cancela&quot; para sair desse tela!</source>
        <translation>¡Debe confirmar con el botón &quot;OK&quot; o cancelar el proceso con el botón &quot;Cancela&quot; para salir de esta pantalla!</translation>
    </message>
</context>
<context>
    <name>ModuleRuntime</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la del ordenador local.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados recebida do sistema não pôde ser usada. A Entrada Produção não será aberta: feche e abra o sistema novamente.</source>
        <translation>No se pudo usar la conexión con la base de datos recibida del sistema. La Entrada Producción no se abrirá: cierre y abra el sistema nuevamente.</translation>
    </message>
</context>
<context>
    <name>NetworkScale</name>
    <message>
        <source>Tempo de conexão esgotado.</source>
        <translation>Tiempo de conexión agotado.</translation>
    </message>
    <message>
        <source>A balança parou de enviar dados.</source>
        <translation>La balanza dejó de enviar datos.</translation>
    </message>
    <message>
        <source>Conexão encerrada pela balança.</source>
        <translation>Conexión cerrada por la balanza.</translation>
    </message>
    <message>
        <source>Endereço ou porta da balança inválidos.</source>
        <translation>Dirección o puerto de la balanza inválidos.</translation>
    </message>
</context>
<context>
    <name>PalletReading</name>
    <message>
        <source>Não foi encontrado o Pallet %1, verifique se o mesmo foi desmontado!</source>
        <translation>¡No se encontró el Pallet %1, verifique si el mismo fue desarmado!</translation>
    </message>
    <message>
        <source>O(s) Produto(s) %1 não pertence à Família %2</source>
        <translation>El(los) Producto(s) %1 no pertenece(n) a la Familia %2</translation>
    </message>
    <message>
        <source>É Necessário Informar Ignorar Pesagem na Matéria-Prima da O.P, para a leitura de Pallet! </source>
        <translation>¡Es necesario informar Ignorar Pesaje en la Materia Prima de la P.O. para la lectura de Pallet! </translation>
    </message>
</context>
<context>
    <name>PalletWeighing</name>
    <message>
        <source>O Peso deve ser maior que zero!</source>
        <translation>¡El Peso debe ser mayor que cero!</translation>
    </message>
    <message>
        <source>As caixas do Pallet %1 foram alteradas durante a leitura! Leia a etiqueta novamente.</source>
        <translation>¡Las cajas del Pallet %1 fueron alteradas durante la lectura! Lea la etiqueta nuevamente.</translation>
    </message>
</context>
<context>
    <name>PrinterGraphicsUpload</name>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>¡El puerto de impresión no fue seleccionado!</translation>
    </message>
    <message>
        <source>É Necessário selecionar ao menos um pacote com arquivo!</source>
        <translation>¡Es necesario seleccionar al menos un paquete con archivo!</translation>
    </message>
    <message>
        <source>É Necessário selecionar ao menos um arquivo!</source>
        <translation>¡Es necesario seleccionar al menos un archivo!</translation>
    </message>
    <message>
        <source>Os arquivos GRF não podem ser enviados com uma gravação em andamento. Conclua-a e tente novamente.</source>
        <translation>Los archivos GRF no pueden enviarse con una grabación en curso. Concluya la grabación e intente nuevamente.</translation>
    </message>
    <message>
        <source>Porta inválida! (%1)</source>
        <translation>¡Puerto inválido! (%1)</translation>
    </message>
    <message>
        <source>Arquivo GRF %1 não localizado</source>
        <translation>Archivo GRF %1 no encontrado</translation>
    </message>
    <message>
        <source>SUCESSO: Arquivo %1 OK!</source>
        <translation>ÉXITO: ¡Archivo %1 OK!</translation>
    </message>
    <message>
        <source>Enviado com sucesso!</source>
        <translation>¡Enviado con éxito!</translation>
    </message>
    <message>
        <source>FALHA: %1. Arquivo %2</source>
        <translation>FALLA: %1. Archivo %2</translation>
    </message>
    <message>
        <source>Falhou</source>
        <translation>Falló</translation>
    </message>
    <message>
        <source>Procedimento de Envio concluído com falhas, verifique e tente novamente!</source>
        <translation>¡Procedimiento de Envío concluido con fallas, verifique e intente nuevamente!</translation>
    </message>
    <message>
        <source>Procedimento de Envio concluído!</source>
        <translation>¡Procedimiento de Envío concluido!</translation>
    </message>
    <message>
        <source>Aguarde o fim do envio dos arquivos GRF.</source>
        <translation>Espere el fin del envío de los archivos GRF.</translation>
    </message>
</context>
<context>
    <name>PrinterPort</name>
    <message>
        <source>O dispositivo %1 não existe.</source>
        <translation>El dispositivo %1 no existe.</translation>
    </message>
    <message>
        <source>%1 não é um dispositivo de impressora.</source>
        <translation>%1 no es un dispositivo de impresora.</translation>
    </message>
    <message>
        <source>Nenhuma impressora está ligada em %1.</source>
        <translation>No hay ninguna impresora conectada en %1.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>A impressora da porta %1 desligou.</source>
        <translation>La impresora del puerto %1 se desconectó.</translation>
    </message>
    <message>
        <source>A impressora %1:%2 não respondeu em %3 s.</source>
        <translation>La impresora %1:%2 no respondió en %3 s.</translation>
    </message>
    <message>
        <source>%1:%2: %3</source>
        <translation>%1:%2: %3</translation>
    </message>
    <message>
        <source>%1 não é uma pasta.</source>
        <translation>%1 no es una carpeta.</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta %1.</source>
        <translation>No fue posible crear la carpeta %1.</translation>
    </message>
    <message>
        <source>Não foi possível criar um arquivo em %1.</source>
        <translation>No fue posible crear un archivo en %1.</translation>
    </message>
    <message>
        <source>Etiqueta enviada à impressora %1, impressão não confirmada: a impressora não respondeu.</source>
        <translation>Etiqueta enviada a la impresora %1, impresión no confirmada: la impresora no respondió.</translation>
    </message>
    <message>
        <source>A impressora %1 não imprimiu a etiqueta: %2.</source>
        <translation>La impresora %1 no imprimió la etiqueta: %2.</translation>
    </message>
</context>
<context>
    <name>PrinterPortTarget</name>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>¡El puerto de impresión no fue seleccionado!</translation>
    </message>
    <message>
        <source>A pasta de captura de etiquetas não está configurada.</source>
        <translation>La carpeta de captura de etiquetas no está configurada.</translation>
    </message>
    <message>
        <source>A pasta de captura &quot;%1&quot; deve ser um caminho absoluto.</source>
        <translation>La carpeta de captura &quot;%1&quot; debe ser una ruta absoluta.</translation>
    </message>
    <message>
        <source>Porta de impressão &quot;%1&quot; desconhecida. Use PRN, TSPRN, GENERIC, LPTn, COMn, um dispositivo (/dev/...), tcp://HOST:PORTA ou CAPTURE.</source>
        <translation>Puerto de impresión &quot;%1&quot; desconocido. Use PRN, TSPRN, GENERIC, LPTn, COMn, un dispositivo (/dev/...), tcp://HOST:PUERTO o CAPTURE.</translation>
    </message>
    <message>
        <source>Endereço de impressora de rede inválido: &quot;%1&quot; (use tcp://HOST:PORTA ou tcp://HOST:PORTA?status).</source>
        <translation>Dirección de impresora de red inválida: &quot;%1&quot; (use tcp://HOST:PUERTO o tcp://HOST:PUERTO?status).</translation>
    </message>
</context>
<context>
    <name>ProductSelection</name>
    <message>
        <source>Este Produto não está cadastrado como Matéria-Prima na OP %1! Verifique!</source>
        <translation>¡Este producto no está registrado como materia prima en la OP %1! ¡Verifique!</translation>
    </message>
    <message>
        <source>Este Produto não pertence à Família %1 ou não é o produto selecionado na Ordem de Produção!</source>
        <translation>¡Este producto no pertenece a la familia %1 o no es el producto seleccionado en la orden de producción!</translation>
    </message>
    <message>
        <source>O Produto %1 não está cadastrado como Matéria-Prima na OP %2! Verifique!</source>
        <translation>¡El producto %1 no está registrado como materia prima en la OP %2! ¡Verifique!</translation>
    </message>
    <message>
        <source>Aguardando Pesagem</source>
        <translation>Esperando pesaje</translation>
    </message>
    <message>
        <source>O.P: %1 - %2, Matéria-Prima: %3</source>
        <translation>O.P: %1 - %2, Materia prima: %3</translation>
    </message>
    <message>
        <source>Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima %1</source>
        <translation>¡Operación no permitida! Hay más de una OP activa para la materia prima %1</translation>
    </message>
    <message>
        <source>Este Lote não pertence à Família %1!</source>
        <translation>¡Este lote no pertenece a la familia %1!</translation>
    </message>
    <message>
        <source>Não existe faixa cadastrada para a espécie selecionada! Cadastre antes de dar continuidade ao processo!</source>
        <translation>¡No hay rango registrado para la especie seleccionada! ¡Regístrelo antes de continuar el proceso!</translation>
    </message>
    <message>
        <source>Produto não permitido!</source>
        <translation>¡Producto no permitido!</translation>
    </message>
    <message>
        <source>O lote de matéria prima %1 da Ordem de Produção %2 está relacionado à recepção [%3] e este produto não foi recepcionado!</source>
        <translation>¡El lote de materia prima %1 de la orden de producción %2 está vinculado a la recepción [%3] y este producto no fue recibido!</translation>
    </message>
    <message>
        <source>O Produto %1 não pertence à Família %2</source>
        <translation>El producto %1 no pertenece a la familia %2</translation>
    </message>
</context>
<context>
    <name>ProductionEntryList</name>
    <message>
        <source>Data ordem não pode ser maior que a atual !</source>
        <translation>¡La fecha de la orden no puede ser mayor que la actual!</translation>
    </message>
    <message>
        <source>Nenhum &quot;Local de Produção&quot; cadastrado para o usuário </source>
        <translation>Ningún &quot;Local de Producción&quot; registrado para el usuario </translation>
    </message>
    <message>
        <source> Informe o Local de Produção nos Parâmetros para continuar !</source>
        <translation> ¡Informe el Local de Producción en los Parámetros para continuar!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta Ordem de Produção não foi iniciada pelo Controle da Produção. </source>
        <translation>¡Operación no permitida! Esta Orden de Producción no fue iniciada por el Control de la Producción. </translation>
    </message>
    <message>
        <source>Ordem Já Encerrada ou Finalizada Automaticamente!</source>
        <translation>¡Orden ya cerrada o finalizada automáticamente!</translation>
    </message>
    <message>
        <source>Deseja desativar a Entrada da Produção da O.P. </source>
        <translation>¿Desea desactivar la Entrada de Producción de la O.P. </translation>
    </message>
    <message>
        <source>A OP </source>
        <translation>La OP </translation>
    </message>
    <message>
        <source> pode ter sido alterada por outro programa e não está com a situação correta! Para prosseguir é necessário atualizar a tela.</source>
        <translation> puede haber sido modificada por otro programa y no tiene la situación correcta. Para continuar es necesario actualizar la pantalla.</translation>
    </message>
    <message>
        <source>Atenção!</source>
        <translation>¡Atención!</translation>
    </message>
    <message>
        <source>Atenção! A O. P. </source>
        <translation>¡Atención! La O. P. </translation>
    </message>
    <message>
        <source> não esta iniciada. Por favor, verifique!</source>
        <translation> no está iniciada. ¡Por favor, verifique!</translation>
    </message>
</context>
<context>
    <name>ProductionEntryModel</name>
    <message>
        <source>O. P.</source>
        <translation>O. P.</translation>
    </message>
    <message>
        <source>Descrição OP</source>
        <translation>Descripción OP</translation>
    </message>
    <message>
        <source>Procedência</source>
        <translation>Procedencia</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Programada</source>
        <translation>Programada</translation>
    </message>
    <message>
        <source>Realizada</source>
        <translation>Realizada</translation>
    </message>
    <message>
        <source>Und.</source>
        <translation>Und.</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Placa</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Fecha Faena</translation>
    </message>
</context>
<context>
    <name>ProductionEntryReport</name>
    <message>
        <source>Resumo de Pesagem para Desossa - Sintético</source>
        <translation>Resumen de Pesaje para Desosado - Sintético</translation>
    </message>
    <message>
        <source>Resumo de Pesagem para Desossa - Analítico</source>
        <translation>Resumen de Pesaje para Desosado - Analítico</translation>
    </message>
    <message>
        <source>Ordem de Produção:</source>
        <translation>Orden de Producción:</translation>
    </message>
    <message>
        <source>Placa:</source>
        <translation>Placa:</translation>
    </message>
    <message>
        <source>Procedência:</source>
        <translation>Procedencia:</translation>
    </message>
    <message>
        <source>Total Estimado:</source>
        <translation>Total Estimado:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Fecha:</translation>
    </message>
    <message>
        <source>Zelta - Sistemas Corporativos</source>
        <translation>Zelta - Sistemas Corporativos</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>Espécie:</source>
        <translation>Especie:</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Producto:</translation>
    </message>
    <message>
        <source>Total da Espécie: </source>
        <translation>Total de la Especie: </translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Piezas</translation>
    </message>
    <message>
        <source>Kg</source>
        <translation>Kg</translation>
    </message>
    <message>
        <source>Total do Produto: </source>
        <translation>Total del Producto: </translation>
    </message>
    <message>
        <source>Tara Média</source>
        <translation>Tara Media</translation>
    </message>
    <message>
        <source>Subtotal</source>
        <translation>Subtotal</translation>
    </message>
    <message>
        <source>Qualidade:</source>
        <translation>Calidad:</translation>
    </message>
    <message>
        <source>Total Geral</source>
        <translation>Total General</translation>
    </message>
    <message>
        <source>Total Espécie:</source>
        <translation>Total Especie:</translation>
    </message>
    <message>
        <source>Total Produto:</source>
        <translation>Total Producto:</translation>
    </message>
    <message>
        <source>Total Geral:</source>
        <translation>Total General:</translation>
    </message>
    <message>
        <source>N. Certificado:</source>
        <translation>N. Certificado:</translation>
    </message>
</context>
<context>
    <name>ProductionStopControl</name>
    <message>
        <source>Erro na inserção da Parada!</source>
        <translation>¡Error al insertar la Parada!</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existe Ordem de Produção Ativa.</source>
        <translation>¡ATENCIÓN! No existe Orden de Producción Activa.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É obrigatório informar o motivo da parada!</source>
        <translation>¡ATENCIÓN! ¡Es obligatorio informar el motivo de la parada!</translation>
    </message>
    <message>
        <source>Erro ao gravar o motivo da parada!</source>
        <translation>¡Error al grabar el motivo de la parada!</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Pesagens: %1  Kg: %2  Previsto: %3  Restante: %4</source>
        <translation>Pesajes: %1  Kg: %2  Previsto: %3  Restante: %4</translation>
    </message>
    <message>
        <source>  Peças: %1</source>
        <translation>  Piezas: %1</translation>
    </message>
</context>
<context>
    <name>RegisterLayout</name>
    <message>
        <source>As etiquetas só são impressas depois de gravada a pesagem.</source>
        <translation>Las etiquetas solo se imprimen después de grabado el pesaje.</translation>
    </message>
    <message>
        <source>O Layout (%1) não está cadastrado.</source>
        <translation>El Layout (%1) no está registrado.</translation>
    </message>
    <message>
        <source>O Layout (%1) não tem SQL.</source>
        <translation>El Layout (%1) no tiene SQL.</translation>
    </message>
</context>
<context>
    <name>RegisterLayoutComposer</name>
    <message>
        <source>O campo %1 do layout não é uma coluna do SQL do layout.</source>
        <translation>El campo %1 del layout no es una columna del SQL del layout.</translation>
    </message>
</context>
<context>
    <name>ReturnLabel</name>
    <message>
        <source>Composição de etiquetas não disponível.</source>
        <translation>Composición de etiquetas no disponible.</translation>
    </message>
    <message>
        <source>Verifique a existência do Layout Informado(%1)!</source>
        <translation>¡Verifique la existencia del Layout informado (%1)!</translation>
    </message>
</context>
<context>
    <name>ReturnLabelComposer</name>
    <message>
        <source>Verifique a existência do Layout Informado(%1)!</source>
        <translation>¡Verifique la existencia del Layout informado (%1)!</translation>
    </message>
    <message>
        <source>O Layout Informado(%1) encontra-se inativo! Por favor, verifique!</source>
        <translation>¡El Layout informado (%1) está inactivo! ¡Por favor, verifique!</translation>
    </message>
</context>
<context>
    <name>ReturnReversal</name>
    <message>
        <source>Número de Etiqueta inexistente ou não foi lida na Conferência de Abate !</source>
        <translation>¡Número de Etiqueta inexistente o no fue leída en la Verificación de Faena!</translation>
    </message>
    <message>
        <source>Operação não permitida! Etiqueta não informada!</source>
        <translation>¡Operación no permitida! ¡Etiqueta no informada!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta Etiqueta já foi baixada no estoque!</source>
        <translation>¡Operación no permitida! ¡Esta Etiqueta ya fue dada de baja en el stock!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta Etiqueta foi Cancelada ou Utilizada na Entada Desossa!</source>
        <translation>¡Operación no permitida! ¡Esta Etiqueta fue Cancelada o Utilizada en la Entrada del Desosado!</translation>
    </message>
    <message>
        <source>Estorno realizado com sucesso!</source>
        <translation>¡Anulación realizada con éxito!</translation>
    </message>
</context>
<context>
    <name>ReturnWeighing</name>
    <message>
        <source>Produto não Localizado!</source>
        <translation>¡Producto no Encontrado!</translation>
    </message>
    <message>
        <source>Etiqueta inválida, ou não Efetuada a Entrada na Desossa!</source>
        <translation>¡Etiqueta inválida, o no se efectuó la Entrada en el Desosado!</translation>
    </message>
    <message>
        <source>Não foi encontrada a Ordem de Produção para a Etiqueta Lida!</source>
        <translation>¡No se encontró la Orden de Producción para la Etiqueta Leída!</translation>
    </message>
    <message>
        <source>Atenção! </source>
        <translation>¡Atención! </translation>
    </message>
    <message>
        <source>A Ordem de Produção %1 Linha: %2 Data: %3</source>
        <translation>La Orden de Producción %1 Línea: %2 Fecha: %3</translation>
    </message>
    <message>
        <source> , não esta ativa no Controle de Produção!</source>
        <translation> , no está activa en el Control de Producción!</translation>
    </message>
    <message>
        <source>Valor Tara (%1) não pode ser menor que zero!</source>
        <translation>¡El Valor Tara (%1) no puede ser menor que cero!</translation>
    </message>
    <message>
        <source>É necessário informar o Código de Barras!</source>
        <translation>¡Es necesario informar el Código de Barras!</translation>
    </message>
    <message>
        <source>É necessário informar o Código do Produto!</source>
        <translation>¡Es necesario informar el Código del Producto!</translation>
    </message>
    <message>
        <source>Peso Zerado(0)!</source>
        <translation>¡Peso en Cero (0)!</translation>
    </message>
    <message>
        <source>Peso Inválido!!</source>
        <translation>¡¡Peso Inválido!!</translation>
    </message>
    <message>
        <source>Etiqueta : %1. Peso Liquido: %2, Gravada com Sucesso</source>
        <translation>Etiqueta : %1. Peso Neto: %2, Grabada con Éxito</translation>
    </message>
    <message>
        <source>Fila de etiquetas não disponível.</source>
        <translation>Cola de etiquetas no disponible.</translation>
    </message>
    <message>
        <source>Fila de etiquetas encerrada.</source>
        <translation>Cola de etiquetas cerrada.</translation>
    </message>
    <message>
        <source>É Necessário Informar o Produto!</source>
        <translation>¡Es necesario informar el producto!</translation>
    </message>
    <message>
        <source>É Necessário abrir a pesagem! </source>
        <translation>¡Es necesario abrir el pesaje! </translation>
    </message>
</context>
<context>
    <name>Rotinas</name>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada &quot;%1&quot; não existe ou está indisponível.</source>
        <translation>El puerto de comunicación configurado &quot;%1&quot; no existe o no está disponible.</translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.<byte value="xd"/>Entre em contato com o suporte técnico!</source>
        <translation>Dispositivo desconocido.<byte value="xd"/>¡Póngase en contacto con el soporte técnico!</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação &quot;%1:%2<byte value="xd"/>%3</source>
        <translation>No fue posible abrir el puerto de comunicación &quot;%1:%2<byte value="xd"/>%3</translation>
    </message>
    <message>
        <source>Endereço ou porta da balança não informados.</source>
        <translation>Dirección o puerto de la balanza no informados.</translation>
    </message>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>¡Atención! ¡Balanza no localizada! ¡Verifique si la Balanza está encendida y conectada a la Estación de Trabajo!</translation>
    </message>
</context>
<context>
    <name>SecondCopy</name>
    <message>
        <source>Número de Etiqueta inexistente ou já expedida!</source>
        <translation>¡Número de Etiqueta inexistente o ya expedida!</translation>
    </message>
    <message>
        <source>Caso a etiqueta for expedida, utilize a reimpressão.</source>
        <translation>Si la etiqueta fue expedida, utilice la reimpresión.</translation>
    </message>
    <message>
        <source>É obrigatório informar o motivo da 2ª Via da Etiqueta!</source>
        <translation>¡Es obligatorio informar el motivo de la 2ª Copia de la Etiqueta!</translation>
    </message>
    <message>
        <source>Fila de etiquetas não disponível.</source>
        <translation>Cola de etiquetas no disponible.</translation>
    </message>
</context>
<context>
    <name>SqlHelpers</name>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
    <message>
        <source>Sequence %1 não existe!</source>
        <translation>¡La secuencia %1 no existe!</translation>
    </message>
    <message>
        <source>Tipo de dado inválido!</source>
        <translation>¡Tipo de dato inválido!</translation>
    </message>
</context>
<context>
    <name>StationConfirmation</name>
    <message>
        <source>É Necessário abrir a pesagem! </source>
        <translation>¡Es necesario abrir el pesaje! </translation>
    </message>
    <message>
        <source>Operação não Permitida! Ordem de Produção já conclúida! </source>
        <translation>¡Operación no permitida! ¡Orden de Producción ya concluida! </translation>
    </message>
    <message>
        <source>Operação não Permitida! Realize a leitura da etiqueta antes de realizar a pesagem! </source>
        <translation>¡Operación no permitida! ¡Lea la etiqueta antes de realizar el pesaje! </translation>
    </message>
    <message>
        <source>É necessário informar o codigo de barras de rastreabilidade para a forma entrada Leitor/Balança!</source>
        <translation>¡Es necesario informar el código de barras de trazabilidad para la forma de entrada Lector/Balanza!</translation>
    </message>
    <message>
        <source>É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta de terceiro com produto composto!</source>
        <translation>¡Es necesario informar la forma de entrada Lector/Balanza para leer una etiqueta de terceros con producto compuesto!</translation>
    </message>
    <message>
        <source>É necessário informar o produto!</source>
        <translation>¡Es necesario indicar el producto!</translation>
    </message>
    <message>
        <source>Pesagem não gravada: não há peso novo da balança! Pese novamente.</source>
        <translation>Pesaje no grabado: ¡no hay peso nuevo de la balanza! Pese nuevamente.</translation>
    </message>
    <message>
        <source>Peso Inválido !!! %1 acima do peso máximo %2</source>
        <translation>¡Peso Inválido!!! %1 por encima del peso máximo %2</translation>
    </message>
    <message>
        <source>Peso Inválido !!! %1 abaixo do peso mínimo %2</source>
        <translation>¡Peso Inválido!!! %1 por debajo del peso mínimo %2</translation>
    </message>
    <message>
        <source>Pesagem não gravada: o peso deve ser maior que zero!</source>
        <translation>Pesaje no grabado: ¡el peso debe ser mayor que cero!</translation>
    </message>
    <message>
        <source>Data de Abate lido(%1) diferente da Matéria-Prima Informada na OP!</source>
        <translation>¡Fecha de Faena leída (%1) diferente de la Materia Prima informada en la OP!</translation>
    </message>
    <message>
        <source>Valor da tara gancheira não pode ser menor que zero!</source>
        <translation>¡El valor de la tara de la gancheta no puede ser menor que cero!</translation>
    </message>
    <message>
        <source>Valor da tara carretilha não pode ser menor que zero!</source>
        <translation>¡El valor de la tara de la carretilla no puede ser menor que cero!</translation>
    </message>
    <message>
        <source>Problemas ao confirmar processo. Processo cancelado!</source>
        <translation>Problemas al confirmar el proceso. ¡Proceso cancelado!</translation>
    </message>
    <message>
        <source>Foram lidas %1 etiquetas. Porém foi informado %2 peças na gancheira!
Cancele a operação ou complete a leitura!</source>
        <translation>Se leyeron %1 etiquetas. ¡Pero se informaron %2 piezas en la gancheta!
¡Cancele la operación o complete la lectura!</translation>
    </message>
</context>
<context>
    <name>StationLabelPrinter</name>
    <message>
        <source>É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!</source>
        <translation>¡Es necesario configurar el Layout de Etiqueta en el registro Destino de Faena!!!</translation>
    </message>
    <message>
        <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation>¡El Layout (%1) se encuentra inactivo! ¡Por favor, verifique! </translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta no Cadastro de Linha de Produção!!!</source>
        <translation>¡Es necesario configurar el Layout de Etiqueta en el Registro de Línea de Producción!!!</translation>
    </message>
</context>
<context>
    <name>StationReading</name>
    <message>
        <source>Leitura de Etiqueta desativada na Ordem de Produção (%1) para esta Matéria-Prima!</source>
        <translation>¡Lectura de Etiqueta desactivada en la Orden de Producción (%1) para esta Materia Prima!</translation>
    </message>
    <message>
        <source>Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! </source>
        <translation>¡No es posible abrir el Pesaje! ¡Lote de Materia Prima ya cerrado! </translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! </source>
        <translation>¡Es necesario informar la Forma de Entrada Lector para la lectura de Etiqueta de Gancheta! </translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de Produtos Agrupados por Lote! </source>
        <translation>¡Es necesario informar la Forma de Entrada Lector y Balanza para la lectura de Productos Agrupados por Lote! </translation>
    </message>
    <message>
        <source>Operação não permitida! Produto não configurado para utilizar movimentação da produção com Etiqueta!</source>
        <translation>¡Operación no permitida! ¡Producto no configurado para usar el movimiento de producción con Etiqueta!</translation>
    </message>
    <message>
        <source>Etiqueta não localizada no estoque!</source>
        <translation>¡Etiqueta no encontrada en el stock!</translation>
    </message>
    <message>
        <source>Etiqueta não pertence ao produto selecionado! Etiqueta do produto %1 - %2</source>
        <translation>¡La etiqueta no pertenece al producto seleccionado! Etiqueta del producto %1 - %2</translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor para a leitura de Pallet! </source>
        <translation>¡Es necesario informar la Forma de Entrada Lector para la lectura de Pallet! </translation>
    </message>
</context>
<context>
    <name>StationScales</name>
    <message>
        <source>ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique.</source>
        <translation>¡ATENCIÓN! No hay balanzas configuradas. Por favor, verifique.</translation>
    </message>
</context>
<context>
    <name>StationTares</name>
    <message>
        <source>Valor da tara carretilha não pode ser menor que zero!</source>
        <translation>¡El valor de la tara de la carretilla no puede ser menor que cero!</translation>
    </message>
    <message>
        <source>Valor da tara gancheira não pode ser menor que zero!</source>
        <translation>¡El valor de la tara de la gancheta no puede ser menor que cero!</translation>
    </message>
    <message>
        <source>É Necessário informar o produto!</source>
        <translation>¡Es necesario indicar el producto!</translation>
    </message>
    <message>
        <source>Produto não possui tara balancim cadastrada!</source>
        <translation>¡El producto no tiene tara de balancín registrada!</translation>
    </message>
    <message>
        <source>A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo com o produto informado!</source>
        <translation>¡La tara de la Gancheta está fijada en los parámetros con el valor actual según el producto indicado!</translation>
    </message>
    <message>
        <source>A tara da Gancheira foi fixada nos parâmetros com o valor atual!</source>
        <translation>¡La tara de la Gancheta está fijada en los parámetros con el valor actual!</translation>
    </message>
    <message>
        <source>A tara da Carretilha foi fixada nos parâmetros com o valor atual!</source>
        <translation>¡La tara de la Carretilla está fijada en los parámetros con el valor actual!</translation>
    </message>
</context>
<context>
    <name>StockLabelValidation</name>
    <message>
        <source>Operação não permitida! Produto com data validade vencida (%1) dentro deste Pallet! Verifique!</source>
        <translation>¡Operación no permitida! ¡Producto con fecha de vencimiento expirada (%1) dentro de este Pallet! ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Produto com data validade vencida (%1)! Verifique!</source>
        <translation>¡Operación no permitida! ¡Producto con fecha de vencimiento expirada (%1)! ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção dentro deste Pallet! Verifique!</source>
        <translation>¡Operación no permitida! ¡Este producto fue bloqueado por el proceso de Bloqueo Producción dentro de este Pallet! ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: &quot;%1&quot;.
 É Necessário Finalizar o Controle de Qualidade para Transferir esta Etiqueta para o Almoxarifado de Produção!</source>
        <translation>¡Operación no permitida! La Etiqueta se encuentra en el Almacén Devolución: &quot;%1&quot;.
 ¡Es necesario finalizar el Control de Calidad para transferir esta Etiqueta al Almacén de Producción!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta etiqueta é de origem &quot;Devolução&quot; e a mesma encontra-se em aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!</source>
        <translation>¡Operación no permitida! ¡Esta etiqueta es de origen &quot;Devolución&quot; y la misma se encuentra abierta! ¡Es necesario concluir la Devolución para efectuar la salida de esta etiqueta!</translation>
    </message>
    <message>
        <source>Operação não permitida! Etiqueta lida não possui o Rastreio informado !</source>
        <translation>¡Operación no permitida! ¡La etiqueta leída no tiene el Rastreo informado!</translation>
    </message>
    <message>
        <source>Operação não permitida! Rastreio da Ordem de Produção esta divergente do rastreio da etiqueta Lida ( %1 ) !</source>
        <translation>¡Operación no permitida! ¡El Rastreo de la Orden de Producción difiere del rastreo de la etiqueta leída ( %1 )!</translation>
    </message>
    <message>
        <source>Operação não permitida.
 A Etiqueta lida pertence à Gancheira %1 !</source>
        <translation>Operación no permitida.
 ¡La Etiqueta leída pertenece a la Gancheta %1!</translation>
    </message>
    <message>
        <source>Código de Barras Inválido!</source>
        <translation>¡Código de Barras Inválido!</translation>
    </message>
    <message>
        <source>Essa etiqueta de quarteio só pode ser lida na opção Leitor/Balança!</source>
        <translation>¡Esta etiqueta de cuarteo solo puede leerse en la opción Lector/Balanza!</translation>
    </message>
    <message>
        <source>Não é permitido gravar o SIF %1!
O lote de Matéria-Prima %2, da Ordem de Produção %3 pertence ao SIF %4!</source>
        <translation>¡No se permite grabar el SIF %1!
¡El lote de Materia Prima %2, de la Orden de Producción %3, pertenece al SIF %4!</translation>
    </message>
    <message>
        <source>Etiqueta Inexistente!</source>
        <translation>¡Etiqueta Inexistente!</translation>
    </message>
    <message>
        <source>Etiqueta já lida na Desossa!</source>
        <translation>¡Etiqueta ya leída en el Desosado!</translation>
    </message>
    <message>
        <source>Esta etiqueta possui entrada de Recepção Física (%1) e a matéria-prima Informada está com à ( %2) </source>
        <translation>Esta etiqueta tiene entrada de Recepción Física (%1) y la materia prima informada está con la ( %2) </translation>
    </message>
    <message>
        <source>Esta etiqueta não possui entrada de Recepção Física e a matéria-prima está com a Recepção ( %1) </source>
        <translation>Esta etiqueta no tiene entrada de Recepción Física y la materia prima está con la Recepción ( %1) </translation>
    </message>
    <message>
        <source>A Etiqueta lida não foi localizada no sistema!</source>
        <translation>¡La Etiqueta leída no fue encontrada en el sistema!</translation>
    </message>
    <message>
        <source>Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!</source>
        <translation>Atención, ¡el peso del producto no puede ser menor o igual a cero! ¡Verifique!</translation>
    </message>
    <message>
        <source>Este Produto não está cadastrado como Matéria-Prima em nenhuma das OP Ativas! Verifique!</source>
        <translation>¡Este producto no está registrado como materia prima en ninguna de las OP activas! ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Na OP %1 foi indicado que a Materia-Prima %2%3 precisa ser do tipo sobra de produção!</source>
        <translation>¡Operación no permitida! ¡En la OP %1 se indicó que la Materia Prima %2%3 debe ser del tipo sobrante de producción!</translation>
    </message>
    <message>
        <source>Operação não permitida! A etiqueta lida é de sobra de produção e na OP %1 foi indicado que a Materia-Prima %2%3 deve ser de produção normal!</source>
        <translation>¡Operación no permitida! ¡La etiqueta leída es de sobrante de producción y en la OP %1 se indicó que la Materia Prima %2%3 debe ser de producción normal!</translation>
    </message>
    <message>
        <source>Operação não Permitida! A Quantidade de Peças da Etiqueta é maior que a Quantidade Máxima Configurada nos Parâmetros da Produção.</source>
        <translation>¡Operación no permitida! La Cantidad de Piezas de la Etiqueta es mayor que la Cantidad Máxima configurada en los Parámetros de Producción.</translation>
    </message>
    <message>
        <source>É necessário informar o produto!</source>
        <translation>¡Es necesario indicar el producto!</translation>
    </message>
    <message>
        <source>Data de Abate lido(%1) diferente da Matéria-Prima Informada na OP!</source>
        <translation>¡Fecha de Faena leída (%1) diferente de la Materia Prima informada en la OP!</translation>
    </message>
</context>
<context>
    <name>SystemErrorText</name>
    <message>
        <source>o dispositivo não existe</source>
        <translation>el dispositivo no existe</translation>
    </message>
    <message>
        <source>sem permissão de acesso</source>
        <translation>sin permiso de acceso</translation>
    </message>
    <message>
        <source>o dispositivo está em uso</source>
        <translation>el dispositivo está en uso</translation>
    </message>
    <message>
        <source>erro de entrada/saída do dispositivo</source>
        <translation>error de entrada/salida del dispositivo</translation>
    </message>
    <message>
        <source>o dispositivo não está conectado</source>
        <translation>el dispositivo no está conectado</translation>
    </message>
    <message>
        <source>não é um dispositivo de comunicação</source>
        <translation>no es un dispositivo de comunicación</translation>
    </message>
    <message>
        <source>é uma pasta, não um dispositivo</source>
        <translation>es una carpeta, no un dispositivo</translation>
    </message>
    <message>
        <source>não há espaço livre</source>
        <translation>no hay espacio libre</translation>
    </message>
    <message>
        <source>o sistema de arquivos é somente leitura</source>
        <translation>el sistema de archivos es de solo lectura</translation>
    </message>
    <message>
        <source>a conexão foi encerrada pelo outro lado</source>
        <translation>el otro lado cerró la conexión</translation>
    </message>
    <message>
        <source>conexão recusada</source>
        <translation>conexión rechazada</translation>
    </message>
    <message>
        <source>tempo esgotado</source>
        <translation>tiempo agotado</translation>
    </message>
    <message>
        <source>o equipamento está desligado</source>
        <translation>el equipo está apagado</translation>
    </message>
    <message>
        <source>o equipamento não pode ser alcançado pela rede</source>
        <translation>no se puede alcanzar el equipo por la red</translation>
    </message>
    <message>
        <source>o dispositivo não aceita dados agora</source>
        <translation>el dispositivo no acepta datos ahora</translation>
    </message>
    <message>
        <source>erro do sistema %1</source>
        <translation>error del sistema %1</translation>
    </message>
    <message>
        <source>endereço não encontrado</source>
        <translation>dirección no encontrada</translation>
    </message>
    <message>
        <source>sem recursos do sistema para a conexão</source>
        <translation>sin recursos del sistema para la conexión</translation>
    </message>
    <message>
        <source>erro de rede %1</source>
        <translation>error de red %1</translation>
    </message>
    <message>
        <source>sem permissão de acesso ou o dispositivo está em uso</source>
        <translation>sin permiso de acceso o el dispositivo está en uso</translation>
    </message>
    <message>
        <source>a porta já está aberta</source>
        <translation>el puerto ya está abierto</translation>
    </message>
    <message>
        <source>erro ao enviar dados</source>
        <translation>error al enviar datos</translation>
    </message>
    <message>
        <source>erro ao receber dados</source>
        <translation>error al recibir datos</translation>
    </message>
    <message>
        <source>o dispositivo foi desconectado</source>
        <translation>el dispositivo fue desconectado</translation>
    </message>
    <message>
        <source>configuração não suportada pela porta</source>
        <translation>configuración no soportada por el puerto</translation>
    </message>
    <message>
        <source>a porta não está aberta</source>
        <translation>el puerto no está abierto</translation>
    </message>
    <message>
        <source>erro da porta serial %1</source>
        <translation>error del puerto serie %1</translation>
    </message>
</context>
<context>
    <name>TCF_PesagemDesossaDetalhe</name>
    <message>
        <source>Detalhes Entrada Produção</source>
        <translation>Detalles Entrada Producción</translation>
    </message>
    <message>
        <source>F1-&amp;Abrir</source>
        <translation>F1-&amp;Abrir</translation>
    </message>
    <message>
        <source>F2-P&amp;roduto</source>
        <translation>F2-P&amp;roducto</translation>
    </message>
    <message>
        <source>F3-&amp;Espécie</source>
        <translation>F3-&amp;Especie</translation>
    </message>
    <message>
        <source>F4-&amp;Tipif.</source>
        <translation>F4-Ti&amp;pif.</translation>
    </message>
    <message>
        <source>F5 - &amp;Confirma</source>
        <translation>F5 - &amp;Confirma</translation>
    </message>
    <message>
        <source>F6-&amp;Qual.</source>
        <translation>F6-Cali&amp;d.</translation>
    </message>
    <message>
        <source>F&amp;7-Peso</source>
        <translation>F7-Pes&amp;o</translation>
    </message>
    <message>
        <source>F8-&amp;Gancheira</source>
        <translation>F8-&amp;Gancheta</translation>
    </message>
    <message>
        <source>F&amp;9-Tara</source>
        <translation>F9-&amp;Tara</translation>
    </message>
    <message>
        <source>F10-&amp;Ultima</source>
        <translation>F10-Últi&amp;ma</translation>
    </message>
    <message>
        <source>Alt+F10-Et&amp;iq.</source>
        <translation>Alt+F10-Eti&amp;q.</translation>
    </message>
    <message>
        <source>F11-&amp;Lote</source>
        <translation>F11-&amp;Lote</translation>
    </message>
    <message>
        <source>Ret&amp;ornar Matéria-Prima</source>
        <translation>De&amp;volver Materia Prima</translation>
    </message>
    <message>
        <source>Alt+F12-Parar</source>
        <translation>Alt+F12-Parar</translation>
    </message>
    <message>
        <source>Ordem de Produção</source>
        <translation>Orden de Producción</translation>
    </message>
    <message>
        <source>Forma de Entrada</source>
        <translation>Forma de Entrada</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Balanza</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Lector</translation>
    </message>
    <message>
        <source>Leitor e Balança</source>
        <translation>Lector y Balanza</translation>
    </message>
    <message>
        <source>&amp;Pesagem Automática</source>
        <translation>Pesaje A&amp;utomático</translation>
    </message>
    <message>
        <source>Pesagem Manual</source>
        <translation>Pesaje Manual</translation>
    </message>
    <message>
        <source>Liga</source>
        <translation>Enciende</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>F12 - Manual </source>
        <translation>F12 - Manual </translation>
    </message>
    <message>
        <source>OP</source>
        <translation>OP</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Tipificação</source>
        <translation>Tipificación</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Taras</source>
        <translation>Taras</translation>
    </message>
    <message>
        <source>Tara Carretilha</source>
        <translation>Tara Carretilla</translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Gancheta</translation>
    </message>
    <message>
        <source>Tara Gancheira</source>
        <translation>Tara Gancheta</translation>
    </message>
    <message>
        <source>Balancim</source>
        <translation>Balancín</translation>
    </message>
    <message>
        <source>Recipiente Industrial</source>
        <translation>Recipiente Industrial</translation>
    </message>
    <message>
        <source>Varas</source>
        <translation>Varas</translation>
    </message>
    <message>
        <source>Recipiente</source>
        <translation>Recipiente</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Bruto</source>
        <translation>Bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Neto</translation>
    </message>
    <message>
        <source>Peso Confirmado!</source>
        <translation>¡Peso Confirmado!</translation>
    </message>
    <message>
        <source>Aguardando Pesagem ...</source>
        <translation>Esperando Pesaje ...</translation>
    </message>
    <message>
        <source>Total OP</source>
        <translation>Total OP</translation>
    </message>
    <message>
        <source>Total Produto</source>
        <translation>Total Producto</translation>
    </message>
    <message>
        <source>Total Dia</source>
        <translation>Total Día</translation>
    </message>
    <message>
        <source>F1-E&amp;ncerrar</source>
        <translation>F1-Cerr&amp;ar</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Mostrar detalles del ítem seleccionado</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Imprimir los datos de la consulta</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Mostrar el gráfico de la consulta</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
</context>
<context>
    <name>TF_ControleParadaProducao</name>
    <message>
        <source>Controle Parada Produção</source>
        <translation>Control Parada Producción</translation>
    </message>
    <message>
        <source>&amp;Voltar</source>
        <translation>&amp;Volver</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Logoff</source>
        <translation>&amp;Logoff</translation>
    </message>
    <message>
        <source>Logoff na aplicação</source>
        <translation>Logoff en la aplicación</translation>
    </message>
    <message>
        <source>Estação de Trabalho Parada</source>
        <translation>Estación de Trabajo Parada</translation>
    </message>
    <message>
        <source>Parado desde</source>
        <translation>Parado desde</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
    <message>
        <source>Estação de Trabalho</source>
        <translation>Estación de Trabajo</translation>
    </message>
    <message>
        <source>Linha de Produção</source>
        <translation>Línea de Producción</translation>
    </message>
    <message>
        <source>Confirma o Logoff da Aplicação?</source>
        <translation>¿Confirma el Logoff de la Aplicación?</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>¿Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Datos modificados. ¿Desea grabar el registro?</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Grabar e insertar un registro</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Grabar y cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
</context>
<context>
    <name>TF_Impressao2Via</name>
    <message>
        <source>Impressão Segunda Via </source>
        <translation>Impresión Segunda Copia </translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Motivo Impressão 2ª Via não Localizado!</source>
        <translation>¡Motivo de Impresión de 2ª Copia no Encontrado!</translation>
    </message>
    <message>
        <source>É obrigatório informar o motivo da 2ª Via da Etiqueta!</source>
        <translation>¡Es obligatorio informar el motivo de la 2ª Copia de la Etiqueta!</translation>
    </message>
    <message>
        <source>&lt;F3&gt; Pesquisa</source>
        <translation>&lt;F3&gt; Búsqueda</translation>
    </message>
    <message>
        <source>Produto: %1
Lote: %2
Quantidade: %3
Peso Bruto: %4
Tara: %5
Peso Líquido: %6
Usuário: %7
Data de Produção: %8
Número de Série: %9</source>
        <translation>Producto: %1
Lote: %2
Cantidad: %3
Peso Bruto: %4
Tara: %5
Peso Neto: %6
Usuario: %7
Fecha de Producción: %8
Número de Serie: %9</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetaInternaGRF</name>
    <message>
        <source>Selecionar Pacotes GRF</source>
        <translation>Seleccionar Paquetes GRF</translation>
    </message>
    <message>
        <source>&amp;Arquivos</source>
        <translation>&amp;Archivos</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Envía .GRF a la Impresora</translation>
    </message>
    <message>
        <source>&amp;Porta</source>
        <translation>&amp;Puerto</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Puerto Impresora</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Pacotes</source>
        <translation>Paquetes</translation>
    </message>
    <message>
        <source>Layouts Utilizados</source>
        <translation>Layouts Utilizados</translation>
    </message>
    <message>
        <source>Código Pacote</source>
        <translation>Código Paquete</translation>
    </message>
    <message>
        <source>Descrição Pacote</source>
        <translation>Descripción Paquete</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetaInternaGRF_Enviar</name>
    <message>
        <source>Selecionar Arquivos</source>
        <translation>Seleccionar Archivos</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Envía .GRF a la Impresora</translation>
    </message>
    <message>
        <source>Arquivo GRF</source>
        <translation>Archivo GRF</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Pacote</source>
        <translation>Paquete</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetasMensagem</name>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>TF_LoginLiberacaoPesagemDesossa</name>
    <message>
        <source>Login para Liberação</source>
        <translation>Login para Liberación</translation>
    </message>
    <message>
        <source>Digite o nome e a Senha do Usuário</source>
        <translation>Digite el nombre y la Contraseña del Usuario</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Usuário sem permissão para emitir segunda via de etiqueta! Verifique as permissões no cadastro de funcionário!</source>
        <translation>¡Usuario sin permiso para emitir segunda copia de etiqueta! ¡Verifique los permisos en el registro de empleado!</translation>
    </message>
    <message>
        <source>Usuário sem permissão para liberação! Verifique as permissões no cadastro de funcionário!</source>
        <translation>¡Usuario sin permiso para liberación! ¡Verifique los permisos en el registro de empleado!</translation>
    </message>
    <message>
        <source>Senha incorreta três vezes seguidas. Aguarde %1 segundos e tente novamente.</source>
        <translation>Contraseña incorrecta tres veces seguidas. Espere %1 segundos e intente de nuevo.</translation>
    </message>
</context>
<context>
    <name>TF_Mensagem</name>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Ok &lt;F5&gt;</source>
        <translation>&amp;Ok &lt;F5&gt;</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>TF_MensagemPadrao</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>TF_MensagensPesagemDesossa</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;Continuar</source>
        <translation>&amp;Continuar</translation>
    </message>
    <message>
        <source>Liberação para Aceitar o Peso</source>
        <translation>Liberación para Aceptar el Peso</translation>
    </message>
    <message>
        <source>Cancela&amp;r</source>
        <translation>Cancela&amp;r</translation>
    </message>
    <message>
        <source>Fecha a Janela</source>
        <translation>Cierra la Ventana</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossa</name>
    <message>
        <source>Entrada Produção</source>
        <translation>Entrada Producción</translation>
    </message>
    <message>
        <source>I&amp;niciar</source>
        <translation>I&amp;niciar</translation>
    </message>
    <message>
        <source>Abrir a pesagem da ordem selecionada</source>
        <translation>Abrir el pesaje de la orden seleccionada</translation>
    </message>
    <message>
        <source>&amp;Parar</source>
        <translation>&amp;Parar</translation>
    </message>
    <message>
        <source>Registrar uma parada</source>
        <translation>Registrar una parada</translation>
    </message>
    <message>
        <source>Encerrar Ordem</source>
        <translation>Cerrar Orden</translation>
    </message>
    <message>
        <source>Encerrar a ordem manualmente</source>
        <translation>Cerrar la orden manualmente</translation>
    </message>
    <message>
        <source>Finalizar</source>
        <translation>Finalizar</translation>
    </message>
    <message>
        <source>Desativar a entrada da produção da O.P.</source>
        <translation>Desactivar la entrada de producción de la O.P.</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>Processo</source>
        <translation>Proceso</translation>
    </message>
    <message>
        <source>Programada</source>
        <translation>Programada</translation>
    </message>
    <message>
        <source>Ativa</source>
        <translation>Activa</translation>
    </message>
    <message>
        <source>Desativada</source>
        <translation>Desactivada</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Realizada</source>
        <translation>Realizada</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaDetalhe</name>
    <message>
        <source>Terminal: </source>
        <translation>Terminal: </translation>
    </message>
    <message>
        <source>F1-E&amp;ncerrar</source>
        <translation>F1-Cerr&amp;ar</translation>
    </message>
    <message>
        <source>F1-&amp;Abrir</source>
        <translation>F1-&amp;Abrir</translation>
    </message>
    <message>
        <source>Total Produto</source>
        <translation>Total Producto</translation>
    </message>
    <message>
        <source>Entrada da Desossa - Código de Barras</source>
        <translation>Entrada del Desosado - Código de Barras</translation>
    </message>
    <message>
        <source>Código de Barras:</source>
        <translation>Código de Barras:</translation>
    </message>
    <message>
        <source>INSTÁVEL</source>
        <translation>INESTABLE</translation>
    </message>
    <message>
        <source>ESTÁVEL</source>
        <translation>ESTABLE</translation>
    </message>
    <message>
        <source>I&amp;mpressora</source>
        <translation>&amp;Impresora</translation>
    </message>
    <message>
        <source>Porta da impressora de etiquetas</source>
        <translation>Puerto de la impresora de etiquetas</translation>
    </message>
    <message>
        <source>Carregar GR&amp;F</source>
        <translation>Cargar GR&amp;F</translation>
    </message>
    <message>
        <source>Envia os gráficos das etiquetas para a impressora</source>
        <translation>Envía los gráficos de las etiquetas a la impresora</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaDetalheEstorno</name>
    <message>
        <source>Informe o Número da Etiqueta....</source>
        <translation>Informe el Número de la Etiqueta....</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancelar</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Lector</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Detalhes da Etiqueta</source>
        <translation>Detalles de la Etiqueta</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Fecha de Producción</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Número de Serie</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso Neto</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Etiqueta</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaImpressao</name>
    <message>
        <source>Impressão Pesagens Desossa</source>
        <translation>Impresión Pesajes Desosado</translation>
    </message>
    <message>
        <source>Tipo de Impressão do Relatório</source>
        <translation>Tipo de Impresión del Informe</translation>
    </message>
    <message>
        <source>&amp;Analítico</source>
        <translation>&amp;Analítico</translation>
    </message>
    <message>
        <source>&amp;Sintético (Resumo)</source>
        <translation>&amp;Sintético (Resumen)</translation>
    </message>
    <message>
        <source>Fazer Quebra Pela Qualidade da Carcaça</source>
        <translation>Hacer Quiebre por la Calidad de la Canal</translation>
    </message>
    <message>
        <source>Não há nada a ser impresso!!!</source>
        <translation>¡¡¡No hay nada para imprimir!!!</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaLeituraEtiqueta</name>
    <message>
        <source>Etiquetas Lidas</source>
        <translation>Etiquetas Leídas</translation>
    </message>
    <message>
        <source>Ordem</source>
        <translation>Orden</translation>
    </message>
    <message>
        <source>Código de Barras</source>
        <translation>Código de Barras</translation>
    </message>
    <message>
        <source>Etiqueta Manual</source>
        <translation>Etiqueta Manual</translation>
    </message>
    <message>
        <source>F12 - Manual </source>
        <translation>F12 - Manual </translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Gancheta</translation>
    </message>
    <message>
        <source>Lidas</source>
        <translation>Leídas</translation>
    </message>
    <message>
        <source>Restantes</source>
        <translation>Restantes</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaRetorno</name>
    <message>
        <source>Etiqueta %1 não impressa: %2</source>
        <translation>Etiqueta %1 no impresa: %2</translation>
    </message>
    <message>
        <source>Pesagem Retorno de Matéria-Prima</source>
        <translation>Pesaje Devolución de Materia Prima</translation>
    </message>
    <message>
        <source>F1-E&amp;ncerrar Pesagem</source>
        <translation>F1-Cerr&amp;ar Pesaje</translation>
    </message>
    <message>
        <source>F1-&amp;Abrir Pesagem</source>
        <translation>F1-&amp;Abrir Pesaje</translation>
    </message>
    <message>
        <source>Inicia Leitura de Pesos da Balança</source>
        <translation>Inicia la Lectura de Pesos de la Balanza</translation>
    </message>
    <message>
        <source>Ctrl+F2-&amp;Estorno</source>
        <translation>Ctrl+F2-A&amp;nulación</translation>
    </message>
    <message>
        <source>Estorna última Pesagem</source>
        <translation>Anula el último Pesaje</translation>
    </message>
    <message>
        <source>F10-2ª Via</source>
        <translation>F10-2ª Copia</translation>
    </message>
    <message>
        <source>Imprimir Segunda Via Etiqueta Garrão</source>
        <translation>Imprimir Segunda Copia Etiqueta Garrón</translation>
    </message>
    <message>
        <source>&lt;F6&gt;Etiqueta:</source>
        <translation>&lt;F6&gt;Etiqueta:</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Piezas</translation>
    </message>
    <message>
        <source>Tara &lt;F8&gt;:</source>
        <translation>Tara &lt;F8&gt;:</translation>
    </message>
    <message>
        <source>Pesagem Automática</source>
        <translation>Pesaje Automático</translation>
    </message>
    <message>
        <source>&lt;F5&gt; - &amp;Confirma</source>
        <translation>&lt;F5&gt; - &amp;Confirma</translation>
    </message>
    <message>
        <source>Confirma Pesagem</source>
        <translation>Confirma el Pesaje</translation>
    </message>
    <message>
        <source>Pesagem Desativada</source>
        <translation>Pesaje Desactivado</translation>
    </message>
    <message>
        <source>Número Caixa</source>
        <translation>Número Caja</translation>
    </message>
    <message>
        <source>Produção</source>
        <translation>Producción</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Vencimiento</translation>
    </message>
    <message>
        <source>Peso Retornado</source>
        <translation>Peso Devuelto</translation>
    </message>
    <message>
        <source>Data Produção:</source>
        <translation>Fecha Producción:</translation>
    </message>
    <message>
        <source>Data Validade:</source>
        <translation>Fecha Vencimiento:</translation>
    </message>
    <message>
        <source>Peso Etiqueta:</source>
        <translation>Peso Etiqueta:</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existe(m) pesagem(s) para esta operação.</source>
        <translation>¡ATENCIÓN! No existe(n) pesaje(s) para esta operación.</translation>
    </message>
    <message>
        <source>Aguardando Pesagem...</source>
        <translation>Esperando pesaje...</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Neto</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>2ª Via da Etiqueta %1 impressa.</source>
        <translation>2ª Vía de la Etiqueta %1 impresa.</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaRetornoEstorno</name>
    <message>
        <source>Estorno Pesagem</source>
        <translation>Anulación Pesaje</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancelar</translation>
    </message>
    <message>
        <source>&lt;F2&gt; Última Pesagem</source>
        <translation>&lt;F2&gt; Último Pesaje</translation>
    </message>
    <message>
        <source>&lt;F3&gt; Etiqueta</source>
        <translation>&lt;F3&gt; Etiqueta</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Producto:</translation>
    </message>
    <message>
        <source>Data Produção:</source>
        <translation>Fecha Producción:</translation>
    </message>
    <message>
        <source>Data Validade:</source>
        <translation>Fecha Vencimiento:</translation>
    </message>
    <message>
        <source>Peças Etiqueta:</source>
        <translation>Piezas Etiqueta:</translation>
    </message>
    <message>
        <source>Peso Etiqueta:</source>
        <translation>Peso Etiqueta:</translation>
    </message>
    <message>
        <source>Forma de Entrada</source>
        <translation>Forma de Entrada</translation>
    </message>
    <message>
        <source>&amp;Leitor</source>
        <translation>&amp;Lector</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Manual</translation>
    </message>
</context>
<context>
    <name>TF_PesagemQuarteioImpressora</name>
    <message>
        <source>Impressora</source>
        <translation>Impresora</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Puerto Impresora</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Iniciado</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Finalizado</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Localizar</translation>
    </message>
</context>
<context>
    <name>TF_PortaImpressao</name>
    <message>
        <source>Porta Impressão</source>
        <translation>Puerto Impresión</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Confirma a Porta de Impressão</source>
        <translation>Confirma el Puerto de Impresión</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>¡El puerto de impresión no fue seleccionado!</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Vista Previa</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Paginación</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Ancho de la Página</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Página Entera</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Tamaño Normal</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Visualiza</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Mostrar el informe en pantalla</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Llave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Total: %1</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
</context>
<context>
    <name>TF_QuarteioImpressora</name>
    <message>
        <source>Impressora</source>
        <translation>Impresora</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Puerto Impresora</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>TF_VerificaSenha</name>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Digite o nome do usuário e a senha</source>
        <translation>Digite el nombre del usuario y la contraseña</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation>¡Contraseña y usuario no coinciden!</translation>
    </message>
    <message>
        <source>Senha incorreta três vezes seguidas. Aguarde %1 segundos e tente novamente.</source>
        <translation>Contraseña incorrecta tres veces seguidas. Espere %1 segundos e intente de nuevo.</translation>
    </message>
</context>
<context>
    <name>TFilter5</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
</context>
<context>
    <name>TraceabilityLabel</name>
    <message>
        <source>Etiqueta inválida!</source>
        <translation>¡Etiqueta inválida!</translation>
    </message>
    <message>
        <source>Código de Barras com Banda (%1) Inválida!</source>
        <translation>¡Código de Barras con Media Res (%1) Inválida!</translation>
    </message>
    <message>
        <source>Código de Barras com Origem (%1) Inválida!</source>
        <translation>¡Código de Barras con Origen (%1) Inválido!</translation>
    </message>
    <message>
        <source>Registro Abate(%1) Inválido!</source>
        <translation>¡Registro Faena(%1) Inválido!</translation>
    </message>
</context>
<context>
    <name>TraceabilityReading</name>
    <message>
        <source>Está iniciado a leitura de Etiquetas da Rastreabilidade!
Termine esse processo para poder alterar a gancheira!</source>
        <translation>¡La lectura de Etiquetas de Trazabilidad está iniciada!
¡Termine ese proceso para poder modificar la gancheta!</translation>
    </message>
    <message>
        <source>Existem %1 Etiquetas da Rastreabilidade lidas!
A quantidade mínima deve ser %1!</source>
        <translation>¡Hay %1 Etiquetas de Trazabilidad leídas!
¡La cantidad mínima debe ser %1!</translation>
    </message>
    <message>
        <source>Operação não permitida!
Não foi gerado Quarteio para esta Etiqueta!</source>
        <translation>¡Operación no permitida!
¡No se generó Cuarteo para esta Etiqueta!</translation>
    </message>
    <message>
        <source>Operação não permitida!
Para ler etiqueta da Rastreabilidade é necessário informar a forma entrada &quot;Leitor e Balança&quot;!</source>
        <translation>¡Operación no permitida!
¡Para leer una etiqueta de Trazabilidad es necesario informar la forma de entrada &quot;Lector y Balanza&quot;!</translation>
    </message>
    <message>
        <source>Já foram lidas todas as %1 etiquetas informadas na Gancheira!
Pese o Produto ou aumente a quantidade de Peças da Gancheira.</source>
        <translation>¡Ya se leyeron todas las %1 etiquetas informadas en la Gancheta!
Pese el Producto o aumente la cantidad de Piezas de la Gancheta.</translation>
    </message>
</context>
<context>
    <name>WeighingGridModel</name>
    <message>
        <source>Etiqueta Rastreabilidade</source>
        <translation>Etiqueta de Trazabilidad</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Sigla</source>
        <translation>Sigla</translation>
    </message>
    <message>
        <source>Tipificação</source>
        <translation>Tipificación</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>Forma Entrada</source>
        <translation>Forma de Entrada</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Lector</translation>
    </message>
    <message>
        <source>Leitor/Bal</source>
        <translation>Lector/Bal</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Balanza</translation>
    </message>
</context>
<context>
    <name>WeighingReversal</name>
    <message>
        <source>Deseja estornar a ultima pesagem?</source>
        <translation>¿Desea anular el último pesaje?</translation>
    </message>
    <message>
        <source>Peça %1, pesada na estação %2.</source>
        <translation>Pieza %1, pesada en la estación %2.</translation>
    </message>
    <message>
        <source>Esta etiqueta está na gancheira </source>
        <translation>Esta etiqueta está en la gancheta </translation>
    </message>
    <message>
        <source>. Serão estornadas todas as etiquetas desta gancheira.</source>
        <translation>. Se anularán todas las etiquetas de esta gancheta.</translation>
    </message>
    <message>
        <source>Deseja continuar?</source>
        <translation>¿Desea continuar?</translation>
    </message>
    <message>
        <source>A Etiqueta lida pertence à Gancheira </source>
        <translation>La Etiqueta leída pertenece a la Gancheta </translation>
    </message>
    <message>
        <source>Para estornar informe a etiqueta da Gancheira!</source>
        <translation>¡Para anular, informe la etiqueta de la Gancheta!</translation>
    </message>
    <message>
        <source>Etiqueta não Encontrada !</source>
        <translation>¡Etiqueta no Encontrada!</translation>
    </message>
</context>
<context>
    <name>WeighingStation</name>
    <message>
        <source>Etiqueta Reprocesso</source>
        <translation>Etiqueta Reproceso</translation>
    </message>
    <message>
        <source>Etiqueta Rastreabilidade</source>
        <translation>Etiqueta Trazabilidad</translation>
    </message>
    <message>
        <source>Terminal: </source>
        <translation>Terminal: </translation>
    </message>
    <message>
        <source>. É necessário configurar a porta da Balança em Parâmetros de Produção!!</source>
        <translation>. ¡Es necesario configurar el puerto de la Balanza en Parámetros de Producción!</translation>
    </message>
    <message>
        <source>. É necessário configurar o IP da Balança em Parâmetros de Produção!!</source>
        <translation>. ¡Es necesario configurar la IP de la Balanza en Parámetros de Producción!</translation>
    </message>
    <message>
        <source>. É necessário configurar a porta do Leitor em Parâmetros de Produção!!</source>
        <translation>. ¡Es necesario configurar el puerto del Lector en Parámetros de Producción!</translation>
    </message>
    <message>
        <source>Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! </source>
        <translation>¡No es posible abrir el Pesaje! ¡Lote de Materia Prima ya cerrado! </translation>
    </message>
</context>
<context>
    <name>WidgetPrompt</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Entrada Produção</source>
        <translation>Entrada Producción</translation>
    </message>
</context>
<context>
    <name>ZebraStatus</name>
    <message>
        <source>sem papel</source>
        <translation>sin papel</translation>
    </message>
    <message>
        <source>em pausa</source>
        <translation>en pausa</translation>
    </message>
    <message>
        <source>cabeça aberta</source>
        <translation>cabezal abierto</translation>
    </message>
    <message>
        <source>sem ribbon</source>
        <translation>sin ribbon</translation>
    </message>
</context>
<context>
    <name>ZplLabelLayout</name>
    <message>
        <source>Layout Etiqueta (%1) não localizado. Por favor verifique.</source>
        <translation>Layout Etiqueta (%1) no encontrado. Por favor, verifique.</translation>
    </message>
    <message>
        <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>El campo Comando SQL del Layout Etiqueta (%1) está vacío. Por favor, verifique.</translation>
    </message>
    <message>
        <source>A resolução (%1) da impressora da estação não tem Código ZPL no Layout Etiqueta (%2). Por favor verifique.</source>
        <translation>La resolución (%1) de la impresora de la estación no tiene Código ZPL en el Layout Etiqueta (%2). Por favor, verifique.</translation>
    </message>
    <message>
        <source>O campo Código ZPL %1 do Layout Etiqueta (%2) está vazio. Por favor verifique.</source>
        <translation>El campo Código ZPL %1 del Layout Etiqueta (%2) está vacío. Por favor, verifique.</translation>
    </message>
    <message>
        <source>Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão</source>
        <translation>Parámetro (%1) informado en el SQL del Layout de Etiqueta (%2) no previsto en la Rutina de Impresión</translation>
    </message>
    <message>
        <source>Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3</source>
        <translation>Atención Problemas en el parámetro %1 con valor %2 y tipo de datos %3</translation>
    </message>
    <message>
        <source>O Comando SQL do Layout Etiqueta (%1) não retornou dados: nenhuma etiqueta a imprimir.</source>
        <translation>El Comando SQL del Layout Etiqueta (%1) no devolvió datos: ninguna etiqueta para imprimir.</translation>
    </message>
    <message>
        <source>As etiquetas são impressas depois de gravar: há uma transação aberta.</source>
        <translation>Las etiquetas se imprimen después de grabar: hay una transacción abierta.</translation>
    </message>
</context>
<context>
    <name>ZplLabelPreview</name>
    <message>
        <source>O visualizador de etiquetas não pôde ser instalado: %1</source>
        <translation>No se pudo instalar el visualizador de etiquetas: %1</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta %1.</source>
        <translation>No fue posible crear la carpeta %1.</translation>
    </message>
    <message>
        <source>O visualizador de etiquetas falhou: %1</source>
        <translation>El visualizador de etiquetas falló: %1</translation>
    </message>
</context>
<context>
    <name>db::Database</name>
    <message>
        <source>Sem conexão com o banco de dados. Verifique a rede e o servidor e tente novamente; se persistir, feche e abra a pesagem.</source>
        <translation>Sin conexión con la base de datos. Verifique la red y el servidor e intente nuevamente; si persiste, cierre y abra el pesaje.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida e a operação não foi concluída. Verifique a pesagem na grade; a estação se reconecta na próxima operação.</source>
        <translation>Se perdió la conexión con la base de datos y la operación no se concluyó. Verifique el pesaje en la grilla; la estación se reconecta en la próxima operación.</translation>
    </message>
    <message>
        <source>O banco de dados não respondeu a tempo (outra estação pode estar usando o mesmo registro) e a operação não foi concluída. Tente novamente.</source>
        <translation>La base de datos no respondió a tiempo (otra estación puede estar usando el mismo registro) y la operación no se concluyó. Intente nuevamente.</translation>
    </message>
    <message>
        <source>A ordem de produção (ou a caixa) está sendo gravada por outra estação neste momento e a operação não foi concluída. Aguarde alguns segundos e tente novamente.</source>
        <translation>La orden de producción (o la caja) está siendo grabada por otra estación en este momento y la operación no se concluyó. Aguarde algunos segundos e intente nuevamente.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida durante a gravação e não se sabe se ela foi concluída. Confira a pesagem na grade antes de pesar de novo; a estação se reconecta na próxima operação.</source>
        <translation>Se perdió la conexión con la base de datos durante la grabación y no se sabe si se concluyó. Verifique el pesaje en la grilla antes de pesar de nuevo; la estación se reconecta en la próxima operación.</translation>
    </message>
</context>
</TS>
