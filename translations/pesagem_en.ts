<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>AccountingInconsistencyReport</name>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting Inconsistencies List</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Zelta - Sistemas Corporativos - RB</source>
        <translation>Zelta - Sistemas Corporativos - RB</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>AutomaticQuartering</name>
    <message>
        <source>Não é possível iniciar/estornar a pesagem! 
Não existe Ordem de Produção Tendal ativa  para a empresa %1 !</source>
        <translation>Cannot start/reverse the weighing! 
There is no active Carcass Rail Production Order for company %1!</translation>
    </message>
</context>
<context>
    <name>CarcassValidation</name>
    <message>
        <source>A Etiqueta já foi lida!</source>
        <translation>The Label was already read!</translation>
    </message>
    <message>
        <source>Etiqueta já Lida!</source>
        <translation>Label already Read!</translation>
    </message>
    <message>
        <source>Registro Abate (%1) não encontrado!</source>
        <translation>Slaughter Record (%1) not found!</translation>
    </message>
    <message>
        <source>Não foi encontrada a pesagem da carcaça para esta etiqueta lida!</source>
        <translation>The carcass weighing for this label read was not found!</translation>
    </message>
    <message>
        <source>Operação não permitida!
Esta etiqueta pertence ao abate de &quot;%1&quot;, diferente da data de abate informada no lote &quot;%2&quot;!</source>
        <translation>Operation not allowed!
This label belongs to the slaughter of &quot;%1&quot;, which differs from the slaughter date given in the lot &quot;%2&quot;!</translation>
    </message>
    <message>
        <source>É necessário informar o produto!</source>
        <translation>The product must be entered!</translation>
    </message>
</context>
<context>
    <name>ComPort</name>
    <message>
        <source>Porta não informada.</source>
        <translation>Port not specified.</translation>
    </message>
</context>
<context>
    <name>ConfirmationRules</name>
    <message>
        <source>Operação não Permitida! Quantidade de peças esgotada! </source>
        <translation>Operation not allowed! No pieces left! </translation>
    </message>
    <message>
        <source>É necessário informar o Lote!!!</source>
        <translation>The Lot must be entered!!!</translation>
    </message>
    <message>
        <source>Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. Checar Cadastro de Lote!!!</source>
        <translation>Lot does not exist or is not allowed for the user or the Livestock Species. Check the Lot Register!!!</translation>
    </message>
</context>
<context>
    <name>CupsJob</name>
    <message>
        <source>Nenhuma impressora padrão configurada no servidor de impressão (CUPS).</source>
        <translation>No default printer is configured on the print server (CUPS).</translation>
    </message>
    <message>
        <source>Nenhuma fila do servidor de impressão (CUPS) tem &quot;%1&quot; no nome.</source>
        <translation>No print server (CUPS) queue has &quot;%1&quot; in its name.</translation>
    </message>
    <message>
        <source>A porta %1 não é uma fila do servidor de impressão.</source>
        <translation>Port %1 is not a print server queue.</translation>
    </message>
    <message>
        <source>Problemas ao abrir conexão com a porta %1 da impressora !</source>
        <translation>Problems opening the connection to printer port %1 !</translation>
    </message>
    <message>
        <source>Servidor de impressão (CUPS) indisponível: %1</source>
        <translation>Print server (CUPS) unavailable: %1</translation>
    </message>
    <message>
        <source>A fila %1 recusou o trabalho: %2</source>
        <translation>Queue %1 refused the job: %2</translation>
    </message>
    <message>
        <source>Problemas ao enviar dados para a impressora !</source>
        <translation>Problems sending data to the printer !</translation>
    </message>
    <message>
        <source>Fila %1: %2</source>
        <translation>Queue %1: %2</translation>
    </message>
</context>
<context>
    <name>DataTexts</name>
    <message>
        <source>OP: %1 - %2</source>
        <translation>PO: %1 - %2</translation>
    </message>
    <message>
        <source>OP: %1 Produto: %2 - %3</source>
        <translation>PO: %1 Product: %2 - %3</translation>
    </message>
</context>
<context>
    <name>DestinationRequirements</name>
    <message>
        <source>A etiqueta lida não foi gerada pela pesagem de Quarteio!
Não é possível obter dados necessários para validação de exigências do destino informado nos Itens da Ordem de Venda desta O.P. !
Esta etiqueta não pode ser lida nesta O.P.!</source>
        <translation>The label read was not produced by a Quartering weighing!
The data needed to check the requirements of the destination given in the Sales Order Items of this P.O. cannot be obtained!
This label cannot be read in this P.O.!</translation>
    </message>
    <message>
        <source>Operação não permitida!
Esta carcaça pertence a um lote desclassificado para o Mercado de Destino %1!</source>
        <translation>Operation not allowed!
This carcass belongs to a lot disqualified for the Destination Market %1!</translation>
    </message>
    <message>
        <source>Não está parametrizado as procedências do Mercado Destino Informado nos Itens desta Ordem de Produção.
Acesse o cadastro de &quot;Destino Abate&quot; e informe as procedências permitidas!!!</source>
        <translation>The origins of the Destination Market given in the Items of this Production Order are not set up.
Open the &quot;Slaughter Destination&quot; register and enter the allowed origins!!!</translation>
    </message>
    <message>
        <source>O Mercado Destino &quot;%1&quot; - %2 da O.V. não permite carcaças habilitada para &quot;%3&quot; - %4</source>
        <translation>The Destination Market &quot;%1&quot; - %2 of the S.O. does not allow carcasses enabled for &quot;%3&quot; - %4</translation>
    </message>
    <message>
        <source>O Mercado Destino &quot;%1&quot; da O.V. não permite a Classificação Chile &quot;%2&quot;</source>
        <translation>The Destination Market &quot;%1&quot; of the S.O. does not allow the Chile Classification &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Operação não Pemitida! É necessário informar a Data de Abate para a Ordem de Produção na Aba &quot;Lote Matéria-Prima&quot;.</source>
        <translation>Operation not Allowed! The Slaughter Date must be given for the Production Order on the &quot;Raw Material Lot&quot; tab.</translation>
    </message>
    <message>
        <source>A data de abate da ordem de produção (%1) não é a mesma do abate da carcaça (%2). 
E o destino informado na Ordem de Venda exige que essas datas sejam iguais.!</source>
        <translation>The slaughter date of the production order (%1) is not the same as the carcass&apos;s slaughter date (%2). 
And the destination given in the Sales Order requires these dates to be equal.!</translation>
    </message>
    <message>
        <source>PH não informado para esta Carcaça!
Data Abate: %1
Sequência: %2</source>
        <translation>PH not entered for this Carcass!
Slaughter Date: %1
Sequence: %2</translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada por PH!
PH Carcaça = %1
PH Mercado Destino = %2 a %3</source>
        <translation>This carcass is not classified by PH!
Carcass PH = %1
Destination Market PH = %2 to %3</translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada como &quot;EX&quot; - Exportável na Digitação de PH. 
E o destino informado na Ordem de Venda exige que o PH seja verificado.!!</source>
        <translation>This carcass is not classified as &quot;EX&quot; - Exportable in the PH Entry. 
And the destination given in the Sales Order requires the PH to be checked.!!</translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada como &quot;EX&quot; ou &quot;NR&quot; - Exportável ou Não Exportável na Digitação de PH. 
E o destino informado na Ordem de Venda exige que o PH seja verificado.!!</source>
        <translation>This carcass is not classified as &quot;EX&quot; or &quot;NR&quot; - Exportable or Not Exportable in the PH Entry. 
And the destination given in the Sales Order requires the PH to be checked.!!</translation>
    </message>
    <message>
        <source>A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de PH!!</source>
        <translation>The Carcass belongs to a Cold Room that is NOT marked as Matured in the PH Entry!!</translation>
    </message>
    <message>
        <source>A quantidade de tempo de maturação - %1 hora(s) -  é maior que o intervalo entre o fechamento e a abertura da câmara (%2) - %3 hora(s) -. 
E o destino informado na Ordem de Venda exige que seja maior ou igual.!!</source>
        <translation>The maturation time - %1 hour(s) -  is longer than the interval between the closing and the opening of the cold room (%2) - %3 hour(s) -. 
And the destination given in the Sales Order requires it to be longer or equal.!!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino %1
Motivo(s) :%2</source>
        <translation>Operation not Allowed! Carcass was Disqualified for the Destination Market %1
Reason(s) :%2</translation>
    </message>
    <message>
        <source>Esta carcaça possui uma cronologia(%1 - %2) não válida para o Destino da Ordem de Venda que prevê Cronologia de &quot;%3 à %4&quot;. 
O destino informado na Ordem de Venda exige que a Cronologia seja válida!!</source>
        <translation>This carcass has a chronology(%1 - %2) not valid for the Sales Order Destination, which allows a Chronology of &quot;%3 to %4&quot;. 
The destination given in the Sales Order requires a valid Chronology!!</translation>
    </message>
    <message>
        <source>Nenhuma Procêdencia permitida para essa Ordem de Produção! Por favor, verifique.</source>
        <translation>No Origin allowed for this Production Order! Please check.</translation>
    </message>
    <message>
        <source>Não é possível fazer a Entrada dessa MP, a procedência da mesma é &quot;%1&quot; e não está permitida para esta Ordem de Produção! Procedências permitidas: (%2)!</source>
        <translation>The Raw Material cannot be entered: its origin is &quot;%1&quot;, which is not allowed for this Production Order! Allowed origins: (%2)!</translation>
    </message>
</context>
<context>
    <name>DeviceState</name>
    <message>
        <source>Desconectado</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>Conectando...</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <source>Conectado</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Sem comunicação. Reconectando...</source>
        <translation>No communication. Reconnecting...</translation>
    </message>
    <message>
        <source>Balança sem leituras. Verifique a balança.</source>
        <translation>Scale sends no readings. Check the scale.</translation>
    </message>
</context>
<context>
    <name>ErrorTranslator</name>
    <message>
        <source>****** Mensagem Exibida ******</source>
        <translation>****** Message Shown ******</translation>
    </message>
    <message>
        <source>****** Mensagem Técnica ******</source>
        <translation>****** Technical Message ******</translation>
    </message>
</context>
<context>
    <name>ExceptionHandler</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
</context>
<context>
    <name>FrameEscapes</name>
    <message>
        <source>barra invertida no fim da linha</source>
        <translation>backslash at the end of the line</translation>
    </message>
    <message>
        <source>escape inválido na posição %1</source>
        <translation>invalid escape at position %1</translation>
    </message>
</context>
<context>
    <name>GroupRecording</name>
    <message>
        <source>Problemas ao confirmar processo. Processo cancelado!</source>
        <translation>Problems confirming the process. Process cancelled!</translation>
    </message>
</context>
<context>
    <name>GroupedLotWeighing</name>
    <message>
        <source>Etiqueta inválida!</source>
        <translation>Invalid label!</translation>
    </message>
    <message>
        <source>Pallet não Encontrado!</source>
        <translation>Pallet not Found!</translation>
    </message>
    <message>
        <source>Não Existe(m) mais Etiqueta(s) para ser(em) lida(s) nesta O.P. Por favor verifique!</source>
        <translation>There are no more labels to be read on this P.O. Please check!</translation>
    </message>
    <message>
        <source>O Peso deve ser maior que zero!</source>
        <translation>The Weight must be greater than zero!</translation>
    </message>
    <message>
        <source>O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!</source>
        <translation>The Weight of the given Label is less than the weight given in the weighing!</translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de Produtos Agrupados por Lote! </source>
        <translation>The Reader and Scale Entry Mode must be chosen to read Products Grouped by Lot! </translation>
    </message>
</context>
<context>
    <name>HookRackReading</name>
    <message>
        <source>A Etiqueta de Gancheira não Encontrada no Sistema! </source>
        <translation>Hook Rack Label not Found in the System! </translation>
    </message>
    <message>
        <source>Etiqueta da Gancheira já foi desmontada em %1 pelo usuário %2! </source>
        <translation>The Hook Rack Label was already dismantled on %1 by user %2! </translation>
    </message>
</context>
<context>
    <name>LabelQueue</name>
    <message>
        <source>Impressão cancelada: o módulo foi encerrado.</source>
        <translation>Printing cancelled: the module was closed.</translation>
    </message>
</context>
<context>
    <name>LabelsRead</name>
    <message>
        <source>Foram lidas %1 etiquetas. Porém foi informado %2 peças na gancheira!
Cancele a operação ou complete a leitura!</source>
        <translation>%1 labels were read. But %2 pieces were entered for the hook rack!
Cancel the operation or complete the reading!</translation>
    </message>
    <message>
        <source>Você deve confirmar no botão &quot;OK&quot; ou cancelar o processo no botão &quot;Cancela&quot; para sair desse tela!</source>
        <translation>You must confirm with the &quot;OK&quot; button or cancel the process with the &quot;Cancel&quot; button to leave this screen!</translation>
    </message>
</context>
<context>
    <name>ModuleRuntime</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server date/time is very different from the local computer.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados recebida do sistema não pôde ser usada. A Entrada Produção não será aberta: feche e abra o sistema novamente.</source>
        <translation>The database connection handed over by the system could not be used. Production Entry will not open: close the system and open it again.</translation>
    </message>
</context>
<context>
    <name>NetworkScale</name>
    <message>
        <source>Tempo de conexão esgotado.</source>
        <translation>Connection timed out.</translation>
    </message>
    <message>
        <source>A balança parou de enviar dados.</source>
        <translation>The scale stopped sending data.</translation>
    </message>
    <message>
        <source>Conexão encerrada pela balança.</source>
        <translation>Connection closed by the scale.</translation>
    </message>
    <message>
        <source>Endereço ou porta da balança inválidos.</source>
        <translation>Invalid scale address or port.</translation>
    </message>
</context>
<context>
    <name>PalletReading</name>
    <message>
        <source>Não foi encontrado o Pallet %1, verifique se o mesmo foi desmontado!</source>
        <translation>Pallet %1 was not found, check whether it was dismantled!</translation>
    </message>
    <message>
        <source>O(s) Produto(s) %1 não pertence à Família %2</source>
        <translation>The product(s) %1 do not belong to the family %2</translation>
    </message>
    <message>
        <source>É Necessário Informar Ignorar Pesagem na Matéria-Prima da O.P, para a leitura de Pallet! </source>
        <translation>&quot;Skip weighing&quot; must be set on the production order&apos;s raw material to read a pallet! </translation>
    </message>
</context>
<context>
    <name>PalletWeighing</name>
    <message>
        <source>O Peso deve ser maior que zero!</source>
        <translation>The Weight must be greater than zero!</translation>
    </message>
    <message>
        <source>As caixas do Pallet %1 foram alteradas durante a leitura! Leia a etiqueta novamente.</source>
        <translation>The boxes of Pallet %1 were changed during the reading! Read the label again.</translation>
    </message>
</context>
<context>
    <name>PrinterGraphicsUpload</name>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>The print port was not selected!</translation>
    </message>
    <message>
        <source>É Necessário selecionar ao menos um pacote com arquivo!</source>
        <translation>At least one package with a file must be selected!</translation>
    </message>
    <message>
        <source>É Necessário selecionar ao menos um arquivo!</source>
        <translation>At least one file must be selected!</translation>
    </message>
    <message>
        <source>Os arquivos GRF não podem ser enviados com uma gravação em andamento. Conclua-a e tente novamente.</source>
        <translation>GRF files cannot be sent while a save is in progress. Finish it and try again.</translation>
    </message>
    <message>
        <source>Porta inválida! (%1)</source>
        <translation>Invalid port! (%1)</translation>
    </message>
    <message>
        <source>Arquivo GRF %1 não localizado</source>
        <translation>GRF file %1 not found</translation>
    </message>
    <message>
        <source>SUCESSO: Arquivo %1 OK!</source>
        <translation>SUCCESS: File %1 OK!</translation>
    </message>
    <message>
        <source>Enviado com sucesso!</source>
        <translation>Sent successfully!</translation>
    </message>
    <message>
        <source>FALHA: %1. Arquivo %2</source>
        <translation>FAILURE: %1. File %2</translation>
    </message>
    <message>
        <source>Falhou</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>Procedimento de Envio concluído com falhas, verifique e tente novamente!</source>
        <translation>Sending procedure finished with failures, check and try again!</translation>
    </message>
    <message>
        <source>Procedimento de Envio concluído!</source>
        <translation>Sending procedure finished!</translation>
    </message>
    <message>
        <source>Aguarde o fim do envio dos arquivos GRF.</source>
        <translation>Wait for the GRF files to finish sending.</translation>
    </message>
</context>
<context>
    <name>PrinterPort</name>
    <message>
        <source>O dispositivo %1 não existe.</source>
        <translation>Device %1 does not exist.</translation>
    </message>
    <message>
        <source>%1 não é um dispositivo de impressora.</source>
        <translation>%1 is not a printer device.</translation>
    </message>
    <message>
        <source>Nenhuma impressora está ligada em %1.</source>
        <translation>No printer is connected to %1.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>A impressora da porta %1 desligou.</source>
        <translation>The printer on port %1 was disconnected.</translation>
    </message>
    <message>
        <source>A impressora %1:%2 não respondeu em %3 s.</source>
        <translation>Printer %1:%2 did not answer within %3 s.</translation>
    </message>
    <message>
        <source>%1:%2: %3</source>
        <translation>%1:%2: %3</translation>
    </message>
    <message>
        <source>%1 não é uma pasta.</source>
        <translation>%1 is not a folder.</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta %1.</source>
        <translation>Could not create folder %1.</translation>
    </message>
    <message>
        <source>Não foi possível criar um arquivo em %1.</source>
        <translation>Could not create a file in %1.</translation>
    </message>
    <message>
        <source>Etiqueta enviada à impressora %1, impressão não confirmada: a impressora não respondeu.</source>
        <translation>Label sent to printer %1, printing not confirmed: the printer did not answer.</translation>
    </message>
    <message>
        <source>A impressora %1 não imprimiu a etiqueta: %2.</source>
        <translation>Printer %1 did not print the label: %2.</translation>
    </message>
</context>
<context>
    <name>PrinterPortTarget</name>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>The print port was not selected!</translation>
    </message>
    <message>
        <source>A pasta de captura de etiquetas não está configurada.</source>
        <translation>The label capture folder is not configured.</translation>
    </message>
    <message>
        <source>A pasta de captura &quot;%1&quot; deve ser um caminho absoluto.</source>
        <translation>The capture folder &quot;%1&quot; must be an absolute path.</translation>
    </message>
    <message>
        <source>Porta de impressão &quot;%1&quot; desconhecida. Use PRN, TSPRN, GENERIC, LPTn, COMn, um dispositivo (/dev/...), tcp://HOST:PORTA ou CAPTURE.</source>
        <translation>Unknown print port &quot;%1&quot;. Use PRN, TSPRN, GENERIC, LPTn, COMn, a device (/dev/...), tcp://HOST:PORT or CAPTURE.</translation>
    </message>
    <message>
        <source>Endereço de impressora de rede inválido: &quot;%1&quot; (use tcp://HOST:PORTA ou tcp://HOST:PORTA?status).</source>
        <translation>Invalid network printer address: &quot;%1&quot; (use tcp://HOST:PORT or tcp://HOST:PORT?status).</translation>
    </message>
</context>
<context>
    <name>ProductSelection</name>
    <message>
        <source>Este Produto não está cadastrado como Matéria-Prima na OP %1! Verifique!</source>
        <translation>This product is not registered as raw material of P.O. %1! Please check!</translation>
    </message>
    <message>
        <source>Este Produto não pertence à Família %1 ou não é o produto selecionado na Ordem de Produção!</source>
        <translation>This product does not belong to family %1 or is not the product selected in the production order!</translation>
    </message>
    <message>
        <source>O Produto %1 não está cadastrado como Matéria-Prima na OP %2! Verifique!</source>
        <translation>Product %1 is not registered as raw material of P.O. %2! Please check!</translation>
    </message>
    <message>
        <source>Aguardando Pesagem</source>
        <translation>Waiting for weighing</translation>
    </message>
    <message>
        <source>O.P: %1 - %2, Matéria-Prima: %3</source>
        <translation>P.O.: %1 - %2, Raw material: %3</translation>
    </message>
    <message>
        <source>Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima %1</source>
        <translation>Operation not allowed! There is more than one active P.O. for the raw material %1</translation>
    </message>
    <message>
        <source>Este Lote não pertence à Família %1!</source>
        <translation>This lot does not belong to family %1!</translation>
    </message>
    <message>
        <source>Não existe faixa cadastrada para a espécie selecionada! Cadastre antes de dar continuidade ao processo!</source>
        <translation>No weight range is registered for the selected species! Register one before continuing!</translation>
    </message>
    <message>
        <source>Produto não permitido!</source>
        <translation>Product not allowed!</translation>
    </message>
    <message>
        <source>O lote de matéria prima %1 da Ordem de Produção %2 está relacionado à recepção [%3] e este produto não foi recepcionado!</source>
        <translation>Raw material lot %1 of production order %2 is tied to receiving [%3] and this product was not received!</translation>
    </message>
    <message>
        <source>O Produto %1 não pertence à Família %2</source>
        <translation>Product %1 does not belong to family %2</translation>
    </message>
</context>
<context>
    <name>ProductionEntryList</name>
    <message>
        <source>Data ordem não pode ser maior que a atual !</source>
        <translation>The order date cannot be later than today!</translation>
    </message>
    <message>
        <source>Nenhum &quot;Local de Produção&quot; cadastrado para o usuário </source>
        <translation>No &quot;Production Location&quot; registered for user </translation>
    </message>
    <message>
        <source> Informe o Local de Produção nos Parâmetros para continuar !</source>
        <translation> Set the Production Location in the Parameters to continue!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta Ordem de Produção não foi iniciada pelo Controle da Produção. </source>
        <translation>Operation not allowed! This Production Order was not started by Production Control. </translation>
    </message>
    <message>
        <source>Ordem Já Encerrada ou Finalizada Automaticamente!</source>
        <translation>Order already closed or finished automatically!</translation>
    </message>
    <message>
        <source>Deseja desativar a Entrada da Produção da O.P. </source>
        <translation>Deactivate the Production Entry of P.O. </translation>
    </message>
    <message>
        <source>A OP </source>
        <translation>P.O. </translation>
    </message>
    <message>
        <source> pode ter sido alterada por outro programa e não está com a situação correta! Para prosseguir é necessário atualizar a tela.</source>
        <translation> may have been changed by another program and its status is not correct! Refresh the screen to continue.</translation>
    </message>
    <message>
        <source>Atenção!</source>
        <translation>Attention!</translation>
    </message>
    <message>
        <source>Atenção! A O. P. </source>
        <translation>Attention! P. O. </translation>
    </message>
    <message>
        <source> não esta iniciada. Por favor, verifique!</source>
        <translation> is not started. Please check!</translation>
    </message>
</context>
<context>
    <name>ProductionEntryModel</name>
    <message>
        <source>O. P.</source>
        <translation>P. O.</translation>
    </message>
    <message>
        <source>Descrição OP</source>
        <translation>P.O. Description</translation>
    </message>
    <message>
        <source>Procedência</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Programada</source>
        <translation>Scheduled</translation>
    </message>
    <message>
        <source>Realizada</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Und.</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Slaughter Date</translation>
    </message>
</context>
<context>
    <name>ProductionEntryReport</name>
    <message>
        <source>Resumo de Pesagem para Desossa - Sintético</source>
        <translation>Deboning Weighing Summary - Summarised</translation>
    </message>
    <message>
        <source>Resumo de Pesagem para Desossa - Analítico</source>
        <translation>Deboning Weighing Summary - Detailed</translation>
    </message>
    <message>
        <source>Ordem de Produção:</source>
        <translation>Production Order:</translation>
    </message>
    <message>
        <source>Placa:</source>
        <translation>Plate:</translation>
    </message>
    <message>
        <source>Procedência:</source>
        <translation>Origin:</translation>
    </message>
    <message>
        <source>Total Estimado:</source>
        <translation>Estimated Total:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Zelta - Sistemas Corporativos</source>
        <translation>Zelta - Sistemas Corporativos</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Espécie:</source>
        <translation>Species:</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Product:</translation>
    </message>
    <message>
        <source>Total da Espécie: </source>
        <translation>Species Total: </translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Pieces</translation>
    </message>
    <message>
        <source>Kg</source>
        <translation>Kg</translation>
    </message>
    <message>
        <source>Total do Produto: </source>
        <translation>Product Total: </translation>
    </message>
    <message>
        <source>Tara Média</source>
        <translation>Average Tare</translation>
    </message>
    <message>
        <source>Subtotal</source>
        <translation>Subtotal</translation>
    </message>
    <message>
        <source>Qualidade:</source>
        <translation>Quality:</translation>
    </message>
    <message>
        <source>Total Geral</source>
        <translation>Grand Total</translation>
    </message>
    <message>
        <source>Total Espécie:</source>
        <translation>Species Total:</translation>
    </message>
    <message>
        <source>Total Produto:</source>
        <translation>Product Total:</translation>
    </message>
    <message>
        <source>Total Geral:</source>
        <translation>Grand Total:</translation>
    </message>
    <message>
        <source>N. Certificado:</source>
        <translation>Certificate No.:</translation>
    </message>
</context>
<context>
    <name>ProductionStopControl</name>
    <message>
        <source>Erro na inserção da Parada!</source>
        <translation>Error inserting the Stop!</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existe Ordem de Produção Ativa.</source>
        <translation>ATTENTION! There is no Active Production Order.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É obrigatório informar o motivo da parada!</source>
        <translation>ATTENTION! The reason for the stop is required!</translation>
    </message>
    <message>
        <source>Erro ao gravar o motivo da parada!</source>
        <translation>Error saving the reason for the stop!</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Pesagens: %1  Kg: %2  Previsto: %3  Restante: %4</source>
        <translation>Weighings: %1  Kg: %2  Planned: %3  Remaining: %4</translation>
    </message>
    <message>
        <source>  Peças: %1</source>
        <translation>  Pieces: %1</translation>
    </message>
</context>
<context>
    <name>RegisterLayout</name>
    <message>
        <source>As etiquetas só são impressas depois de gravada a pesagem.</source>
        <translation>Labels are only printed after the weighing is saved.</translation>
    </message>
    <message>
        <source>O Layout (%1) não está cadastrado.</source>
        <translation>Layout (%1) is not registered.</translation>
    </message>
    <message>
        <source>O Layout (%1) não tem SQL.</source>
        <translation>Layout (%1) has no SQL.</translation>
    </message>
</context>
<context>
    <name>RegisterLayoutComposer</name>
    <message>
        <source>O campo %1 do layout não é uma coluna do SQL do layout.</source>
        <translation>Field %1 of the layout is not a column of the layout&apos;s SQL.</translation>
    </message>
</context>
<context>
    <name>ReturnLabel</name>
    <message>
        <source>Composição de etiquetas não disponível.</source>
        <translation>Label composition not available.</translation>
    </message>
    <message>
        <source>Verifique a existência do Layout Informado(%1)!</source>
        <translation>Check that the given Layout (%1) exists!</translation>
    </message>
</context>
<context>
    <name>ReturnLabelComposer</name>
    <message>
        <source>Verifique a existência do Layout Informado(%1)!</source>
        <translation>Check that the given layout (%1) exists!</translation>
    </message>
    <message>
        <source>O Layout Informado(%1) encontra-se inativo! Por favor, verifique!</source>
        <translation>The given layout (%1) is inactive! Please check!</translation>
    </message>
</context>
<context>
    <name>ReturnReversal</name>
    <message>
        <source>Número de Etiqueta inexistente ou não foi lida na Conferência de Abate !</source>
        <translation>Label Number does not exist or was not read in the Slaughter Check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Etiqueta não informada!</source>
        <translation>Operation not allowed! Label not entered!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta Etiqueta já foi baixada no estoque!</source>
        <translation>Operation not allowed! This Label was already written off from stock!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta Etiqueta foi Cancelada ou Utilizada na Entada Desossa!</source>
        <translation>Operation not allowed! This Label was Cancelled or Used in the Deboning Entry!</translation>
    </message>
    <message>
        <source>Estorno realizado com sucesso!</source>
        <translation>Reversal completed successfully!</translation>
    </message>
</context>
<context>
    <name>ReturnWeighing</name>
    <message>
        <source>Produto não Localizado!</source>
        <translation>Product not Found!</translation>
    </message>
    <message>
        <source>Etiqueta inválida, ou não Efetuada a Entrada na Desossa!</source>
        <translation>Invalid label, or the Deboning Entry was not made!</translation>
    </message>
    <message>
        <source>Não foi encontrada a Ordem de Produção para a Etiqueta Lida!</source>
        <translation>The Production Order for the Label Read was not found!</translation>
    </message>
    <message>
        <source>Atenção! </source>
        <translation>Attention! </translation>
    </message>
    <message>
        <source>A Ordem de Produção %1 Linha: %2 Data: %3</source>
        <translation>Production Order %1 Line: %2 Date: %3</translation>
    </message>
    <message>
        <source> , não esta ativa no Controle de Produção!</source>
        <translation> , is not active in Production Control!</translation>
    </message>
    <message>
        <source>Valor Tara (%1) não pode ser menor que zero!</source>
        <translation>Tare Value (%1) cannot be less than zero!</translation>
    </message>
    <message>
        <source>É necessário informar o Código de Barras!</source>
        <translation>The Barcode must be entered!</translation>
    </message>
    <message>
        <source>É necessário informar o Código do Produto!</source>
        <translation>The Product Code must be entered!</translation>
    </message>
    <message>
        <source>Peso Zerado(0)!</source>
        <translation>Zero Weight (0)!</translation>
    </message>
    <message>
        <source>Peso Inválido!!</source>
        <translation>Invalid Weight!!</translation>
    </message>
    <message>
        <source>Etiqueta : %1. Peso Liquido: %2, Gravada com Sucesso</source>
        <translation>Label : %1. Net Weight: %2, Saved Successfully</translation>
    </message>
    <message>
        <source>Fila de etiquetas não disponível.</source>
        <translation>Label queue not available.</translation>
    </message>
    <message>
        <source>Fila de etiquetas encerrada.</source>
        <translation>Label queue closed.</translation>
    </message>
    <message>
        <source>É Necessário Informar o Produto!</source>
        <translation>The product must be entered!</translation>
    </message>
    <message>
        <source>É Necessário abrir a pesagem! </source>
        <translation>The weighing must be opened! </translation>
    </message>
</context>
<context>
    <name>Rotinas</name>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada &quot;%1&quot; não existe ou está indisponível.</source>
        <translation>The configured communication port &quot;%1&quot; does not exist or is unavailable.</translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.<byte value="xd"/>Entre em contato com o suporte técnico!</source>
        <translation>Unknown device.<byte value="xd"/>Contact technical support!</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação &quot;%1:%2<byte value="xd"/>%3</source>
        <translation>Could not open the communication port &quot;%1:%2<byte value="xd"/>%3</translation>
    </message>
    <message>
        <source>Endereço ou porta da balança não informados.</source>
        <translation>Scale address or port not specified.</translation>
    </message>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>Attention! Scale not found! Check that the Scale is on and connected to the Workstation!!</translation>
    </message>
</context>
<context>
    <name>SecondCopy</name>
    <message>
        <source>Número de Etiqueta inexistente ou já expedida!</source>
        <translation>Label Number does not exist or was already shipped!</translation>
    </message>
    <message>
        <source>Caso a etiqueta for expedida, utilize a reimpressão.</source>
        <translation>If the label was shipped, use the reprint.</translation>
    </message>
    <message>
        <source>É obrigatório informar o motivo da 2ª Via da Etiqueta!</source>
        <translation>The reason for the 2nd Copy of the Label is required!</translation>
    </message>
    <message>
        <source>Fila de etiquetas não disponível.</source>
        <translation>Label queue not available.</translation>
    </message>
</context>
<context>
    <name>SqlHelpers</name>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Sequence %1 não existe!</source>
        <translation>Sequence %1 does not exist!</translation>
    </message>
    <message>
        <source>Tipo de dado inválido!</source>
        <translation>Invalid data type!</translation>
    </message>
</context>
<context>
    <name>StationConfirmation</name>
    <message>
        <source>É Necessário abrir a pesagem! </source>
        <translation>The weighing must be opened! </translation>
    </message>
    <message>
        <source>Operação não Permitida! Ordem de Produção já conclúida! </source>
        <translation>Operation not allowed! Production Order already completed! </translation>
    </message>
    <message>
        <source>Operação não Permitida! Realize a leitura da etiqueta antes de realizar a pesagem! </source>
        <translation>Operation not allowed! Read the label before weighing! </translation>
    </message>
    <message>
        <source>É necessário informar o codigo de barras de rastreabilidade para a forma entrada Leitor/Balança!</source>
        <translation>The traceability barcode must be entered for the Reader/Scale entry mode!</translation>
    </message>
    <message>
        <source>É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta de terceiro com produto composto!</source>
        <translation>The Reader/Scale entry mode must be chosen to read a third-party label with a composite product!</translation>
    </message>
    <message>
        <source>É necessário informar o produto!</source>
        <translation>The product must be entered!</translation>
    </message>
    <message>
        <source>Pesagem não gravada: não há peso novo da balança! Pese novamente.</source>
        <translation>Weighing not saved: no new weight from the scale! Weigh again.</translation>
    </message>
    <message>
        <source>Peso Inválido !!! %1 acima do peso máximo %2</source>
        <translation>Invalid Weight!!! %1 above the maximum weight %2</translation>
    </message>
    <message>
        <source>Peso Inválido !!! %1 abaixo do peso mínimo %2</source>
        <translation>Invalid Weight!!! %1 below the minimum weight %2</translation>
    </message>
    <message>
        <source>Pesagem não gravada: o peso deve ser maior que zero!</source>
        <translation>Weighing not saved: the weight must be greater than zero!</translation>
    </message>
    <message>
        <source>Data de Abate lido(%1) diferente da Matéria-Prima Informada na OP!</source>
        <translation>Slaughter Date read (%1) differs from the Raw Material given in the P.O.!</translation>
    </message>
    <message>
        <source>Valor da tara gancheira não pode ser menor que zero!</source>
        <translation>The hook rack tare cannot be less than zero!</translation>
    </message>
    <message>
        <source>Valor da tara carretilha não pode ser menor que zero!</source>
        <translation>The trolley tare cannot be less than zero!</translation>
    </message>
    <message>
        <source>Problemas ao confirmar processo. Processo cancelado!</source>
        <translation>Problems confirming the process. Process cancelled!</translation>
    </message>
    <message>
        <source>Foram lidas %1 etiquetas. Porém foi informado %2 peças na gancheira!
Cancele a operação ou complete a leitura!</source>
        <translation>%1 labels were read. But %2 pieces were entered for the hook rack!
Cancel the operation or complete the reading!</translation>
    </message>
</context>
<context>
    <name>StationLabelPrinter</name>
    <message>
        <source>É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!</source>
        <translation>The Label Layout must be configured in the Slaughter Destination register!!!</translation>
    </message>
    <message>
        <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation>Layout (%1) is inactive! Please check! </translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta no Cadastro de Linha de Produção!!!</source>
        <translation>The Label Layout must be configured in the Production Line Register!!!</translation>
    </message>
</context>
<context>
    <name>StationReading</name>
    <message>
        <source>Leitura de Etiqueta desativada na Ordem de Produção (%1) para esta Matéria-Prima!</source>
        <translation>Label reading is turned off in Production Order (%1) for this Raw Material!</translation>
    </message>
    <message>
        <source>Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! </source>
        <translation>Cannot open Weighing! Raw Material Lot already closed! </translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! </source>
        <translation>The Reader Entry Mode must be chosen to read a Hook Rack Label! </translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de Produtos Agrupados por Lote! </source>
        <translation>The Reader and Scale Entry Mode must be chosen to read Products Grouped by Lot! </translation>
    </message>
    <message>
        <source>Operação não permitida! Produto não configurado para utilizar movimentação da produção com Etiqueta!</source>
        <translation>Operation not allowed! Product not set up for production movement by Label!</translation>
    </message>
    <message>
        <source>Etiqueta não localizada no estoque!</source>
        <translation>Label not found in stock!</translation>
    </message>
    <message>
        <source>Etiqueta não pertence ao produto selecionado! Etiqueta do produto %1 - %2</source>
        <translation>The label does not belong to the selected product! Label of product %1 - %2</translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor para a leitura de Pallet! </source>
        <translation>The Reader Entry Mode is required to read a Pallet! </translation>
    </message>
</context>
<context>
    <name>StationScales</name>
    <message>
        <source>ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique.</source>
        <translation>ATTENTION! No scales are configured. Please check.</translation>
    </message>
</context>
<context>
    <name>StationTares</name>
    <message>
        <source>Valor da tara carretilha não pode ser menor que zero!</source>
        <translation>The trolley tare cannot be less than zero!</translation>
    </message>
    <message>
        <source>Valor da tara gancheira não pode ser menor que zero!</source>
        <translation>The hook rack tare cannot be less than zero!</translation>
    </message>
    <message>
        <source>É Necessário informar o produto!</source>
        <translation>The product must be entered!</translation>
    </message>
    <message>
        <source>Produto não possui tara balancim cadastrada!</source>
        <translation>The product has no balance beam tare registered!</translation>
    </message>
    <message>
        <source>A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo com o produto informado!</source>
        <translation>The hook rack tare is fixed in the parameters at its current value for the product entered!</translation>
    </message>
    <message>
        <source>A tara da Gancheira foi fixada nos parâmetros com o valor atual!</source>
        <translation>The hook rack tare is fixed in the parameters at its current value!</translation>
    </message>
    <message>
        <source>A tara da Carretilha foi fixada nos parâmetros com o valor atual!</source>
        <translation>The trolley tare is fixed in the parameters at its current value!</translation>
    </message>
</context>
<context>
    <name>StockLabelValidation</name>
    <message>
        <source>Operação não permitida! Produto com data validade vencida (%1) dentro deste Pallet! Verifique!</source>
        <translation>Operation not allowed! Product past its expiry date (%1) in this Pallet! Please check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Produto com data validade vencida (%1)! Verifique!</source>
        <translation>Operation not allowed! Product past its expiry date (%1)! Please check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção dentro deste Pallet! Verifique!</source>
        <translation>Operation not allowed! This product was blocked by the Production Block process in this Pallet! Please check!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: &quot;%1&quot;.
 É Necessário Finalizar o Controle de Qualidade para Transferir esta Etiqueta para o Almoxarifado de Produção!</source>
        <translation>Operation not allowed! The Label is in the Return Warehouse: &quot;%1&quot;.
 Quality Control must be finished to transfer this Label to the Production Warehouse!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta etiqueta é de origem &quot;Devolução&quot; e a mesma encontra-se em aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!</source>
        <translation>Operation not allowed! This label comes from a &quot;Return&quot; that is still open! The Return must be completed before this label can be issued!</translation>
    </message>
    <message>
        <source>Operação não permitida! Etiqueta lida não possui o Rastreio informado !</source>
        <translation>Operation not allowed! The label read does not have the given Tracking!</translation>
    </message>
    <message>
        <source>Operação não permitida! Rastreio da Ordem de Produção esta divergente do rastreio da etiqueta Lida ( %1 ) !</source>
        <translation>Operation not allowed! The Production Order Tracking differs from the tracking of the label read ( %1 )!</translation>
    </message>
    <message>
        <source>Operação não permitida.
 A Etiqueta lida pertence à Gancheira %1 !</source>
        <translation>Operation not allowed.
 The Label read belongs to Hook Rack %1!</translation>
    </message>
    <message>
        <source>Código de Barras Inválido!</source>
        <translation>Invalid Barcode!</translation>
    </message>
    <message>
        <source>Essa etiqueta de quarteio só pode ser lida na opção Leitor/Balança!</source>
        <translation>This quartering label can only be read with the Reader/Scale option!</translation>
    </message>
    <message>
        <source>Não é permitido gravar o SIF %1!
O lote de Matéria-Prima %2, da Ordem de Produção %3 pertence ao SIF %4!</source>
        <translation>SIF %1 may not be recorded!
Raw Material lot %2 of Production Order %3 belongs to SIF %4!</translation>
    </message>
    <message>
        <source>Etiqueta Inexistente!</source>
        <translation>Label does not exist!</translation>
    </message>
    <message>
        <source>Etiqueta já lida na Desossa!</source>
        <translation>Label already read in Deboning!</translation>
    </message>
    <message>
        <source>Esta etiqueta possui entrada de Recepção Física (%1) e a matéria-prima Informada está com à ( %2) </source>
        <translation>This label has a Physical Receiving entry (%1) and the raw material given has receiving ( %2) </translation>
    </message>
    <message>
        <source>Esta etiqueta não possui entrada de Recepção Física e a matéria-prima está com a Recepção ( %1) </source>
        <translation>This label has no Physical Receiving entry and the raw material has Receiving ( %1) </translation>
    </message>
    <message>
        <source>A Etiqueta lida não foi localizada no sistema!</source>
        <translation>The Label read was not found in the system!</translation>
    </message>
    <message>
        <source>Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!</source>
        <translation>Attention, the product weight cannot be zero or less! Please check!</translation>
    </message>
    <message>
        <source>Este Produto não está cadastrado como Matéria-Prima em nenhuma das OP Ativas! Verifique!</source>
        <translation>This product is not registered as raw material of any active P.O.! Please check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Na OP %1 foi indicado que a Materia-Prima %2%3 precisa ser do tipo sobra de produção!</source>
        <translation>Operation not allowed! P.O. %1 states that Raw Material %2%3 must be production leftover!</translation>
    </message>
    <message>
        <source>Operação não permitida! A etiqueta lida é de sobra de produção e na OP %1 foi indicado que a Materia-Prima %2%3 deve ser de produção normal!</source>
        <translation>Operation not allowed! The label read is production leftover and P.O. %1 states that Raw Material %2%3 must be normal production!</translation>
    </message>
    <message>
        <source>Operação não Permitida! A Quantidade de Peças da Etiqueta é maior que a Quantidade Máxima Configurada nos Parâmetros da Produção.</source>
        <translation>Operation not allowed! The Label&apos;s Number of Pieces is greater than the Maximum Quantity set in the Production Parameters.</translation>
    </message>
    <message>
        <source>É necessário informar o produto!</source>
        <translation>The product must be entered!</translation>
    </message>
    <message>
        <source>Data de Abate lido(%1) diferente da Matéria-Prima Informada na OP!</source>
        <translation>Slaughter Date read (%1) differs from the Raw Material given in the P.O.!</translation>
    </message>
</context>
<context>
    <name>SystemErrorText</name>
    <message>
        <source>o dispositivo não existe</source>
        <translation>the device does not exist</translation>
    </message>
    <message>
        <source>sem permissão de acesso</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>o dispositivo está em uso</source>
        <translation>the device is in use</translation>
    </message>
    <message>
        <source>erro de entrada/saída do dispositivo</source>
        <translation>device input/output error</translation>
    </message>
    <message>
        <source>o dispositivo não está conectado</source>
        <translation>the device is not connected</translation>
    </message>
    <message>
        <source>não é um dispositivo de comunicação</source>
        <translation>not a communication device</translation>
    </message>
    <message>
        <source>é uma pasta, não um dispositivo</source>
        <translation>it is a folder, not a device</translation>
    </message>
    <message>
        <source>não há espaço livre</source>
        <translation>no free space left</translation>
    </message>
    <message>
        <source>o sistema de arquivos é somente leitura</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>a conexão foi encerrada pelo outro lado</source>
        <translation>the other side closed the connection</translation>
    </message>
    <message>
        <source>conexão recusada</source>
        <translation>connection refused</translation>
    </message>
    <message>
        <source>tempo esgotado</source>
        <translation>timed out</translation>
    </message>
    <message>
        <source>o equipamento está desligado</source>
        <translation>the equipment is switched off</translation>
    </message>
    <message>
        <source>o equipamento não pode ser alcançado pela rede</source>
        <translation>the equipment cannot be reached over the network</translation>
    </message>
    <message>
        <source>o dispositivo não aceita dados agora</source>
        <translation>the device does not take data now</translation>
    </message>
    <message>
        <source>erro do sistema %1</source>
        <translation>system error %1</translation>
    </message>
    <message>
        <source>endereço não encontrado</source>
        <translation>address not found</translation>
    </message>
    <message>
        <source>sem recursos do sistema para a conexão</source>
        <translation>no system resources for the connection</translation>
    </message>
    <message>
        <source>erro de rede %1</source>
        <translation>network error %1</translation>
    </message>
    <message>
        <source>sem permissão de acesso ou o dispositivo está em uso</source>
        <translation>access denied or the device is in use</translation>
    </message>
    <message>
        <source>a porta já está aberta</source>
        <translation>the port is already open</translation>
    </message>
    <message>
        <source>erro ao enviar dados</source>
        <translation>error sending data</translation>
    </message>
    <message>
        <source>erro ao receber dados</source>
        <translation>error receiving data</translation>
    </message>
    <message>
        <source>o dispositivo foi desconectado</source>
        <translation>the device was disconnected</translation>
    </message>
    <message>
        <source>configuração não suportada pela porta</source>
        <translation>setting not supported by the port</translation>
    </message>
    <message>
        <source>a porta não está aberta</source>
        <translation>the port is not open</translation>
    </message>
    <message>
        <source>erro da porta serial %1</source>
        <translation>serial port error %1</translation>
    </message>
</context>
<context>
    <name>TCF_PesagemDesossaDetalhe</name>
    <message>
        <source>Detalhes Entrada Produção</source>
        <translation>Production Entry Details</translation>
    </message>
    <message>
        <source>F1-&amp;Abrir</source>
        <translation>F1-&amp;Open</translation>
    </message>
    <message>
        <source>F2-P&amp;roduto</source>
        <translation>F2-P&amp;roduct</translation>
    </message>
    <message>
        <source>F3-&amp;Espécie</source>
        <translation>F3-&amp;Species</translation>
    </message>
    <message>
        <source>F4-&amp;Tipif.</source>
        <translation>F4-Cl&amp;ass.</translation>
    </message>
    <message>
        <source>F5 - &amp;Confirma</source>
        <translation>F5 - &amp;Confirm</translation>
    </message>
    <message>
        <source>F6-&amp;Qual.</source>
        <translation>F6-&amp;Qual.</translation>
    </message>
    <message>
        <source>F&amp;7-Peso</source>
        <translation>F7-&amp;Weight</translation>
    </message>
    <message>
        <source>F8-&amp;Gancheira</source>
        <translation>F8-&amp;Hook Rack</translation>
    </message>
    <message>
        <source>F&amp;9-Tara</source>
        <translation>F9-&amp;Tare</translation>
    </message>
    <message>
        <source>F10-&amp;Ultima</source>
        <translation>F10-&amp;Undo Last</translation>
    </message>
    <message>
        <source>Alt+F10-Et&amp;iq.</source>
        <translation>Alt+F10-La&amp;bel</translation>
    </message>
    <message>
        <source>F11-&amp;Lote</source>
        <translation>F11-&amp;Lot</translation>
    </message>
    <message>
        <source>Ret&amp;ornar Matéria-Prima</source>
        <translation>Retur&amp;n Raw Material</translation>
    </message>
    <message>
        <source>Alt+F12-Parar</source>
        <translation>Alt+F12-Stop</translation>
    </message>
    <message>
        <source>Ordem de Produção</source>
        <translation>Production Order</translation>
    </message>
    <message>
        <source>Forma de Entrada</source>
        <translation>Entry Mode</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>Leitor e Balança</source>
        <translation>Reader and Scale</translation>
    </message>
    <message>
        <source>&amp;Pesagem Automática</source>
        <translation>Auto&amp;matic Weighing</translation>
    </message>
    <message>
        <source>Pesagem Manual</source>
        <translation>Manual Weighing</translation>
    </message>
    <message>
        <source>Liga</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>F12 - Manual </source>
        <translation>F12 - Manual </translation>
    </message>
    <message>
        <source>OP</source>
        <translation>P.O.</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Tipificação</source>
        <translation>Classification</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Taras</source>
        <translation>Tares</translation>
    </message>
    <message>
        <source>Tara Carretilha</source>
        <translation>Trolley Tare</translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Hook Rack</translation>
    </message>
    <message>
        <source>Tara Gancheira</source>
        <translation>Hook Rack Tare</translation>
    </message>
    <message>
        <source>Balancim</source>
        <translation>Balance Beam</translation>
    </message>
    <message>
        <source>Recipiente Industrial</source>
        <translation>Industrial Container</translation>
    </message>
    <message>
        <source>Varas</source>
        <translation>Rods</translation>
    </message>
    <message>
        <source>Recipiente</source>
        <translation>Container</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Bruto</source>
        <translation>Gross</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Peso Confirmado!</source>
        <translation>Weight Confirmed!</translation>
    </message>
    <message>
        <source>Aguardando Pesagem ...</source>
        <translation>Waiting for Weighing ...</translation>
    </message>
    <message>
        <source>Total OP</source>
        <translation>P.O. Total</translation>
    </message>
    <message>
        <source>Total Produto</source>
        <translation>Product Total</translation>
    </message>
    <message>
        <source>Total Dia</source>
        <translation>Day Total</translation>
    </message>
    <message>
        <source>F1-E&amp;ncerrar</source>
        <translation>F1-Cl&amp;ose</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Search for a record</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Show details of the selected item</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Print the query data</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Show the query chart</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>TF_ControleParadaProducao</name>
    <message>
        <source>Controle Parada Produção</source>
        <translation>Production Stop Control</translation>
    </message>
    <message>
        <source>&amp;Voltar</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>&amp;Logoff</source>
        <translation>&amp;Log off</translation>
    </message>
    <message>
        <source>Logoff na aplicação</source>
        <translation>Log off the application</translation>
    </message>
    <message>
        <source>Estação de Trabalho Parada</source>
        <translation>Workstation Stopped</translation>
    </message>
    <message>
        <source>Parado desde</source>
        <translation>Stopped since</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Estação de Trabalho</source>
        <translation>Workstation</translation>
    </message>
    <message>
        <source>Linha de Produção</source>
        <translation>Production Line</translation>
    </message>
    <message>
        <source>Confirma o Logoff da Aplicação?</source>
        <translation>Confirm logging off the application?</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Delete the record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>The record was changed. Save it?</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Save and insert a record</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>Sa&amp;ve</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
</context>
<context>
    <name>TF_Impressao2Via</name>
    <message>
        <source>Impressão Segunda Via </source>
        <translation>Second Copy Printing </translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Motivo Impressão 2ª Via não Localizado!</source>
        <translation>2nd Copy Print Reason not Found!</translation>
    </message>
    <message>
        <source>É obrigatório informar o motivo da 2ª Via da Etiqueta!</source>
        <translation>The reason for the 2nd Copy of the Label is required!</translation>
    </message>
    <message>
        <source>&lt;F3&gt; Pesquisa</source>
        <translation>&lt;F3&gt; Search</translation>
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
        <translation>Product: %1
Lot: %2
Quantity: %3
Gross Weight: %4
Tare: %5
Net Weight: %6
User: %7
Production Date: %8
Serial Number: %9</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetaInternaGRF</name>
    <message>
        <source>Selecionar Pacotes GRF</source>
        <translation>Select GRF Packages</translation>
    </message>
    <message>
        <source>&amp;Arquivos</source>
        <translation>&amp;Files</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Sends .GRF to the Printer</translation>
    </message>
    <message>
        <source>&amp;Porta</source>
        <translation>&amp;Port</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Printer Port</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Pacotes</source>
        <translation>Packages</translation>
    </message>
    <message>
        <source>Layouts Utilizados</source>
        <translation>Layouts Used</translation>
    </message>
    <message>
        <source>Código Pacote</source>
        <translation>Package Code</translation>
    </message>
    <message>
        <source>Descrição Pacote</source>
        <translation>Package Description</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Deselect All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetaInternaGRF_Enviar</name>
    <message>
        <source>Selecionar Arquivos</source>
        <translation>Select Files</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Sends .GRF to the Printer</translation>
    </message>
    <message>
        <source>Arquivo GRF</source>
        <translation>GRF File</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Pacote</source>
        <translation>Package</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetasMensagem</name>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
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
        <translation>Login for Release</translation>
    </message>
    <message>
        <source>Digite o nome e a Senha do Usuário</source>
        <translation>Type the User&apos;s name and Password</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Usuário sem permissão para emitir segunda via de etiqueta! Verifique as permissões no cadastro de funcionário!</source>
        <translation>User not allowed to issue a second copy of a label! Check the permissions in the employee record!</translation>
    </message>
    <message>
        <source>Usuário sem permissão para liberação! Verifique as permissões no cadastro de funcionário!</source>
        <translation>User not allowed to release! Check the permissions in the employee record!</translation>
    </message>
    <message>
        <source>Senha incorreta três vezes seguidas. Aguarde %1 segundos e tente novamente.</source>
        <translation>Wrong password three times in a row. Wait %1 seconds and try again.</translation>
    </message>
</context>
<context>
    <name>TF_Mensagem</name>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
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
        <translation>Message</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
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
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;Continuar</source>
        <translation>&amp;Continue</translation>
    </message>
    <message>
        <source>Liberação para Aceitar o Peso</source>
        <translation>Release to Accept the Weight</translation>
    </message>
    <message>
        <source>Cancela&amp;r</source>
        <translation>Ca&amp;ncel</translation>
    </message>
    <message>
        <source>Fecha a Janela</source>
        <translation>Closes the Window</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossa</name>
    <message>
        <source>Entrada Produção</source>
        <translation>Production Entry</translation>
    </message>
    <message>
        <source>I&amp;niciar</source>
        <translation>S&amp;tart</translation>
    </message>
    <message>
        <source>Abrir a pesagem da ordem selecionada</source>
        <translation>Open the weighing of the selected order</translation>
    </message>
    <message>
        <source>&amp;Parar</source>
        <translation>Sto&amp;p</translation>
    </message>
    <message>
        <source>Registrar uma parada</source>
        <translation>Record a stop</translation>
    </message>
    <message>
        <source>Encerrar Ordem</source>
        <translation>Close Order</translation>
    </message>
    <message>
        <source>Encerrar a ordem manualmente</source>
        <translation>Close the order manually</translation>
    </message>
    <message>
        <source>Finalizar</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Desativar a entrada da produção da O.P.</source>
        <translation>Deactivate the production entry of the P.O.</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>Processo</source>
        <translation>Process</translation>
    </message>
    <message>
        <source>Programada</source>
        <translation>Scheduled</translation>
    </message>
    <message>
        <source>Ativa</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Desativada</source>
        <translation>Deactivated</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Realizada</source>
        <translation>Done</translation>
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
        <translation>F1-Cl&amp;ose</translation>
    </message>
    <message>
        <source>F1-&amp;Abrir</source>
        <translation>F1-&amp;Open</translation>
    </message>
    <message>
        <source>Total Produto</source>
        <translation>Product Total</translation>
    </message>
    <message>
        <source>Entrada da Desossa - Código de Barras</source>
        <translation>Deboning Entry - Barcode</translation>
    </message>
    <message>
        <source>Código de Barras:</source>
        <translation>Barcode:</translation>
    </message>
    <message>
        <source>INSTÁVEL</source>
        <translation>UNSTABLE</translation>
    </message>
    <message>
        <source>ESTÁVEL</source>
        <translation>STABLE</translation>
    </message>
    <message>
        <source>I&amp;mpressora</source>
        <translation>&amp;Printer</translation>
    </message>
    <message>
        <source>Porta da impressora de etiquetas</source>
        <translation>Label printer port</translation>
    </message>
    <message>
        <source>Carregar GR&amp;F</source>
        <translation>Load &amp;GRF</translation>
    </message>
    <message>
        <source>Envia os gráficos das etiquetas para a impressora</source>
        <translation>Sends the label graphics to the printer</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaDetalheEstorno</name>
    <message>
        <source>Informe o Número da Etiqueta....</source>
        <translation>Enter the Label Number....</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancel</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Detalhes da Etiqueta</source>
        <translation>Label Details</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Production Date</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Serial Number</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net Weight</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Label</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaImpressao</name>
    <message>
        <source>Impressão Pesagens Desossa</source>
        <translation>Deboning Weighings Printout</translation>
    </message>
    <message>
        <source>Tipo de Impressão do Relatório</source>
        <translation>Report Print Type</translation>
    </message>
    <message>
        <source>&amp;Analítico</source>
        <translation>&amp;Detailed</translation>
    </message>
    <message>
        <source>&amp;Sintético (Resumo)</source>
        <translation>&amp;Summarised (Summary)</translation>
    </message>
    <message>
        <source>Fazer Quebra Pela Qualidade da Carcaça</source>
        <translation>Break by Carcass Quality</translation>
    </message>
    <message>
        <source>Não há nada a ser impresso!!!</source>
        <translation>There is nothing to print!!!</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaLeituraEtiqueta</name>
    <message>
        <source>Etiquetas Lidas</source>
        <translation>Labels Read</translation>
    </message>
    <message>
        <source>Ordem</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Código de Barras</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Etiqueta Manual</source>
        <translation>Manual Label</translation>
    </message>
    <message>
        <source>F12 - Manual </source>
        <translation>F12 - Manual </translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Hook Rack</translation>
    </message>
    <message>
        <source>Lidas</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Restantes</source>
        <translation>Remaining</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaRetorno</name>
    <message>
        <source>Etiqueta %1 não impressa: %2</source>
        <translation>Label %1 not printed: %2</translation>
    </message>
    <message>
        <source>Pesagem Retorno de Matéria-Prima</source>
        <translation>Raw Material Return Weighing</translation>
    </message>
    <message>
        <source>F1-E&amp;ncerrar Pesagem</source>
        <translation>F1-Cl&amp;ose Weighing</translation>
    </message>
    <message>
        <source>F1-&amp;Abrir Pesagem</source>
        <translation>F1-&amp;Open Weighing</translation>
    </message>
    <message>
        <source>Inicia Leitura de Pesos da Balança</source>
        <translation>Starts Reading Weights from the Scale</translation>
    </message>
    <message>
        <source>Ctrl+F2-&amp;Estorno</source>
        <translation>Ctrl+F2-&amp;Reversal</translation>
    </message>
    <message>
        <source>Estorna última Pesagem</source>
        <translation>Reverses the last Weighing</translation>
    </message>
    <message>
        <source>F10-2ª Via</source>
        <translation>F10-2nd Copy</translation>
    </message>
    <message>
        <source>Imprimir Segunda Via Etiqueta Garrão</source>
        <translation>Print Second Copy of Hock Label</translation>
    </message>
    <message>
        <source>&lt;F6&gt;Etiqueta:</source>
        <translation>&lt;F6&gt;Label:</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Pieces</translation>
    </message>
    <message>
        <source>Tara &lt;F8&gt;:</source>
        <translation>Tare &lt;F8&gt;:</translation>
    </message>
    <message>
        <source>Pesagem Automática</source>
        <translation>Automatic Weighing</translation>
    </message>
    <message>
        <source>&lt;F5&gt; - &amp;Confirma</source>
        <translation>&lt;F5&gt; - &amp;Confirm</translation>
    </message>
    <message>
        <source>Confirma Pesagem</source>
        <translation>Confirms the Weighing</translation>
    </message>
    <message>
        <source>Pesagem Desativada</source>
        <translation>Weighing Deactivated</translation>
    </message>
    <message>
        <source>Número Caixa</source>
        <translation>Box Number</translation>
    </message>
    <message>
        <source>Produção</source>
        <translation>Production</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <source>Peso Retornado</source>
        <translation>Returned Weight</translation>
    </message>
    <message>
        <source>Data Produção:</source>
        <translation>Production Date:</translation>
    </message>
    <message>
        <source>Data Validade:</source>
        <translation>Expiry Date:</translation>
    </message>
    <message>
        <source>Peso Etiqueta:</source>
        <translation>Label Weight:</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existe(m) pesagem(s) para esta operação.</source>
        <translation>ATTENTION! There are no weighings for this operation.</translation>
    </message>
    <message>
        <source>Aguardando Pesagem...</source>
        <translation>Waiting for the weighing...</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>2ª Via da Etiqueta %1 impressa.</source>
        <translation>Second copy of label %1 printed.</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaRetornoEstorno</name>
    <message>
        <source>Estorno Pesagem</source>
        <translation>Weighing Reversal</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancel</translation>
    </message>
    <message>
        <source>&lt;F2&gt; Última Pesagem</source>
        <translation>&lt;F2&gt; Last Weighing</translation>
    </message>
    <message>
        <source>&lt;F3&gt; Etiqueta</source>
        <translation>&lt;F3&gt; Label</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Product:</translation>
    </message>
    <message>
        <source>Data Produção:</source>
        <translation>Production Date:</translation>
    </message>
    <message>
        <source>Data Validade:</source>
        <translation>Expiry Date:</translation>
    </message>
    <message>
        <source>Peças Etiqueta:</source>
        <translation>Label Pieces:</translation>
    </message>
    <message>
        <source>Peso Etiqueta:</source>
        <translation>Label Weight:</translation>
    </message>
    <message>
        <source>Forma de Entrada</source>
        <translation>Entry Mode</translation>
    </message>
    <message>
        <source>&amp;Leitor</source>
        <translation>&amp;Reader</translation>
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
        <translation>Printer</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Printer Port</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Search for a record</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Started</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Finished</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Containing</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>TF_PortaImpressao</name>
    <message>
        <source>Porta Impressão</source>
        <translation>Print Port</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Confirma a Porta de Impressão</source>
        <translation>Confirm the Print Port</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>The print port was not selected!</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Normal Size</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>Pre&amp;view</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Show the report on screen</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Total: %1</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
</context>
<context>
    <name>TF_QuarteioImpressora</name>
    <message>
        <source>Impressora</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Printer Port</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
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
        <translation>Type the user name and password</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation>Password and user do not match!</translation>
    </message>
    <message>
        <source>Senha incorreta três vezes seguidas. Aguarde %1 segundos e tente novamente.</source>
        <translation>Wrong password three times in a row. Wait %1 seconds and try again.</translation>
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
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TraceabilityLabel</name>
    <message>
        <source>Etiqueta inválida!</source>
        <translation>Invalid label!</translation>
    </message>
    <message>
        <source>Código de Barras com Banda (%1) Inválida!</source>
        <translation>Barcode with Invalid Side (%1)!</translation>
    </message>
    <message>
        <source>Código de Barras com Origem (%1) Inválida!</source>
        <translation>Barcode with Invalid Origin (%1)!</translation>
    </message>
    <message>
        <source>Registro Abate(%1) Inválido!</source>
        <translation>Slaughter Record(%1) Invalid!</translation>
    </message>
</context>
<context>
    <name>TraceabilityReading</name>
    <message>
        <source>Está iniciado a leitura de Etiquetas da Rastreabilidade!
Termine esse processo para poder alterar a gancheira!</source>
        <translation>Reading of Traceability Labels has started!
Finish that process to be able to change the hook rack!</translation>
    </message>
    <message>
        <source>Existem %1 Etiquetas da Rastreabilidade lidas!
A quantidade mínima deve ser %1!</source>
        <translation>There are %1 Traceability Labels read!
The minimum quantity must be %1!</translation>
    </message>
    <message>
        <source>Operação não permitida!
Não foi gerado Quarteio para esta Etiqueta!</source>
        <translation>Operation not allowed!
No Quartering was generated for this Label!</translation>
    </message>
    <message>
        <source>Operação não permitida!
Para ler etiqueta da Rastreabilidade é necessário informar a forma entrada &quot;Leitor e Balança&quot;!</source>
        <translation>Operation not allowed!
To read a Traceability label the &quot;Reader and Scale&quot; entry mode must be chosen!</translation>
    </message>
    <message>
        <source>Já foram lidas todas as %1 etiquetas informadas na Gancheira!
Pese o Produto ou aumente a quantidade de Peças da Gancheira.</source>
        <translation>All %1 labels given for the Hook Rack were already read!
Weigh the Product or increase the number of Pieces on the Hook Rack.</translation>
    </message>
</context>
<context>
    <name>WeighingGridModel</name>
    <message>
        <source>Etiqueta Rastreabilidade</source>
        <translation>Traceability Label</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Sigla</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Tipificação</source>
        <translation>Classification</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Forma Entrada</source>
        <translation>Entry Mode</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>Leitor/Bal</source>
        <translation>Reader/Scale</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Scale</translation>
    </message>
</context>
<context>
    <name>WeighingReversal</name>
    <message>
        <source>Deseja estornar a ultima pesagem?</source>
        <translation>Reverse the last weighing?</translation>
    </message>
    <message>
        <source>Peça %1, pesada na estação %2.</source>
        <translation>Piece %1, weighed at station %2.</translation>
    </message>
    <message>
        <source>Esta etiqueta está na gancheira </source>
        <translation>This label is on hook rack </translation>
    </message>
    <message>
        <source>. Serão estornadas todas as etiquetas desta gancheira.</source>
        <translation>. All labels of this hook rack will be reversed.</translation>
    </message>
    <message>
        <source>Deseja continuar?</source>
        <translation>Do you want to continue?</translation>
    </message>
    <message>
        <source>A Etiqueta lida pertence à Gancheira </source>
        <translation>The Label read belongs to Hook Rack </translation>
    </message>
    <message>
        <source>Para estornar informe a etiqueta da Gancheira!</source>
        <translation>To reverse, enter the Hook Rack label!</translation>
    </message>
    <message>
        <source>Etiqueta não Encontrada !</source>
        <translation>Label not Found!</translation>
    </message>
</context>
<context>
    <name>WeighingStation</name>
    <message>
        <source>Etiqueta Reprocesso</source>
        <translation>Reprocessing Label</translation>
    </message>
    <message>
        <source>Etiqueta Rastreabilidade</source>
        <translation>Traceability Label</translation>
    </message>
    <message>
        <source>Terminal: </source>
        <translation>Terminal: </translation>
    </message>
    <message>
        <source>. É necessário configurar a porta da Balança em Parâmetros de Produção!!</source>
        <translation>. The Scale port must be configured in the Production Parameters!!</translation>
    </message>
    <message>
        <source>. É necessário configurar o IP da Balança em Parâmetros de Produção!!</source>
        <translation>. The Scale IP must be configured in the Production Parameters!!</translation>
    </message>
    <message>
        <source>. É necessário configurar a porta do Leitor em Parâmetros de Produção!!</source>
        <translation>. The Reader port must be configured in the Production Parameters!!</translation>
    </message>
    <message>
        <source>Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! </source>
        <translation>Cannot open Weighing! Raw Material Lot already closed! </translation>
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
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Entrada Produção</source>
        <translation>Production Entry</translation>
    </message>
</context>
<context>
    <name>ZebraStatus</name>
    <message>
        <source>sem papel</source>
        <translation>out of paper</translation>
    </message>
    <message>
        <source>em pausa</source>
        <translation>paused</translation>
    </message>
    <message>
        <source>cabeça aberta</source>
        <translation>head open</translation>
    </message>
    <message>
        <source>sem ribbon</source>
        <translation>ribbon out</translation>
    </message>
</context>
<context>
    <name>ZplLabelLayout</name>
    <message>
        <source>Layout Etiqueta (%1) não localizado. Por favor verifique.</source>
        <translation>Label Layout (%1) not found. Please check.</translation>
    </message>
    <message>
        <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>The SQL Command field of Label Layout (%1) is empty. Please check.</translation>
    </message>
    <message>
        <source>A resolução (%1) da impressora da estação não tem Código ZPL no Layout Etiqueta (%2). Por favor verifique.</source>
        <translation>The station printer&apos;s resolution (%1) has no ZPL Code in Label Layout (%2). Please check.</translation>
    </message>
    <message>
        <source>O campo Código ZPL %1 do Layout Etiqueta (%2) está vazio. Por favor verifique.</source>
        <translation>The ZPL Code %1 field of Label Layout (%2) is empty. Please check.</translation>
    </message>
    <message>
        <source>Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão</source>
        <translation>Parameter (%1) given in the SQL of Label Layout (%2) is not provided for by the Print Routine</translation>
    </message>
    <message>
        <source>Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3</source>
        <translation>Attention Problems with parameter %1 with value %2 and data type %3</translation>
    </message>
    <message>
        <source>O Comando SQL do Layout Etiqueta (%1) não retornou dados: nenhuma etiqueta a imprimir.</source>
        <translation>The SQL Command of Label Layout (%1) returned no data: no label to print.</translation>
    </message>
    <message>
        <source>As etiquetas são impressas depois de gravar: há uma transação aberta.</source>
        <translation>Labels are printed after saving: a transaction is open.</translation>
    </message>
</context>
<context>
    <name>ZplLabelPreview</name>
    <message>
        <source>O visualizador de etiquetas não pôde ser instalado: %1</source>
        <translation>The label viewer could not be installed: %1</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta %1.</source>
        <translation>Could not create folder %1.</translation>
    </message>
    <message>
        <source>O visualizador de etiquetas falhou: %1</source>
        <translation>The label viewer failed: %1</translation>
    </message>
</context>
<context>
    <name>db::Database</name>
    <message>
        <source>Sem conexão com o banco de dados. Verifique a rede e o servidor e tente novamente; se persistir, feche e abra a pesagem.</source>
        <translation>No connection to the database. Check the network and the server and try again; if it persists, close and open the weighing.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida e a operação não foi concluída. Verifique a pesagem na grade; a estação se reconecta na próxima operação.</source>
        <translation>The connection to the database was lost and the operation was not completed. Check the weighing in the grid; the station reconnects at the next operation.</translation>
    </message>
    <message>
        <source>O banco de dados não respondeu a tempo (outra estação pode estar usando o mesmo registro) e a operação não foi concluída. Tente novamente.</source>
        <translation>The database did not answer in time (another station may be using the same record) and the operation was not completed. Try again.</translation>
    </message>
    <message>
        <source>A ordem de produção (ou a caixa) está sendo gravada por outra estação neste momento e a operação não foi concluída. Aguarde alguns segundos e tente novamente.</source>
        <translation>The production order (or the box) is being recorded by another station right now and the operation was not completed. Wait a few seconds and try again.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida durante a gravação e não se sabe se ela foi concluída. Confira a pesagem na grade antes de pesar de novo; a estação se reconecta na próxima operação.</source>
        <translation>The connection to the database was lost while saving and it is not known whether the save completed. Check the weighing in the grid before weighing again; the station reconnects at the next operation.</translation>
    </message>
</context>
</TS>
