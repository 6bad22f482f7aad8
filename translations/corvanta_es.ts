<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en">
<context>
    <name>AppBar</name>
    <message>
        <source>Show page</source>
        <translation>Mostrar página</translation>
    </message>
</context>
<context>
    <name>BypassAppsSection</name>
    <message>
        <source>Apps that bypass the VPN</source>
        <translation>Aplicaciones que omiten la VPN</translation>
    </message>
    <message>
        <source>Started from here or from the tray, they connect without the VPN, also while traffic is blocked</source>
        <translation>Iniciadas desde aquí o desde la bandeja del sistema, se conectan sin la VPN, incluso mientras el tráfico está bloqueado</translation>
    </message>
    <message>
        <source>No apps chosen</source>
        <translation>Ninguna aplicación elegida</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Start %1 outside the VPN</source>
        <translation>Iniciar %1 fuera de la VPN</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>Quitar %1</translation>
    </message>
    <message>
        <source>Add an app…</source>
        <translation>Añadir una aplicación…</translation>
    </message>
    <message>
        <source>Add an app that bypasses the VPN</source>
        <translation>Añadir una aplicación que omita la VPN</translation>
    </message>
</context>
<context>
    <name>BypassingApps</name>
    <message numerus="yes">
        <source>%n apps bypass the VPN</source>
        <translation>
            <numerusform>%n aplicación omite la VPN</numerusform>
            <numerusform>%n aplicaciones omiten la VPN</numerusform>
        </translation>
    </message>
    <message>
        <source>Bypassing the VPN: %1 (pid %2)</source>
        <translation>Omite la VPN: %1 (PID %2)</translation>
    </message>
    <message>
        <source>Apps cannot bypass the VPN on this system</source>
        <translation>En este sistema, las aplicaciones no pueden omitir la VPN</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1: sign in, choose a server location and connect.</source>
        <extracomment>The first line of --help; %1 is the product&apos;s name</extracomment>
        <translation>%1: inicia sesión, elige una ubicación de servidor y conéctate.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Mostrar esta ayuda y salir.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Mostrar la versión y salir.</translation>
    </message>
    <message>
        <source>Start with the window minimised (as at login).</source>
        <translation>Iniciar con la ventana minimizada (como al iniciar sesión).</translation>
    </message>
    <message>
        <source>Print where the running client&apos;s connection stands and exit (3: no client runs).</source>
        <translation>Mostrar el estado de la conexión del cliente en ejecución y salir (3: no hay ningún cliente en ejecución).</translation>
    </message>
    <message>
        <source>Connect the running client to its saved location (start it minimised if none runs) and wait until it is connected.</source>
        <translation>Conectar el cliente en ejecución a su ubicación guardada (iniciarlo minimizado si no hay ninguno en ejecución) y esperar hasta que se conecte.</translation>
    </message>
    <message>
        <source>Disconnect the running client and wait until it is disconnected.</source>
        <translation>Desconectar el cliente en ejecución y esperar hasta que se desconecte.</translation>
    </message>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for the options.</source>
        <extracomment>%1 is the program&apos;s name, %2 the option parser&apos;s complaint; keep &quot;--help&quot; as it is</extracomment>
        <translation>%1: %2
Prueba «%1 --help» para ver las opciones.</translation>
    </message>
    <message>
        <source>%1: unexpected argument &apos;%2&apos;
Try &apos;%1 --help&apos; for the options.</source>
        <extracomment>%1 is the program&apos;s name, %2 the argument; keep &quot;--help&quot; as it is</extracomment>
        <translation>%1: argumento inesperado «%2»
Prueba «%1 --help» para ver las opciones.</translation>
    </message>
    <message>
        <source>%1: --status, --connect and --disconnect go one at a time
Try &apos;%1 --help&apos; for the options.</source>
        <extracomment>%1 is the program&apos;s name; keep the options as they are</extracomment>
        <translation>%1: --status, --connect y --disconnect deben usarse de uno en uno
Prueba «%1 --help» para ver las opciones.</translation>
    </message>
    <message>
        <source>%1: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set); start it from a desktop session, or under xvfb-run</source>
        <extracomment>%1 is the program&apos;s name; keep DISPLAY, WAYLAND_DISPLAY and xvfb-run as they are</extracomment>
        <translation>%1: no hay ninguna pantalla donde mostrar la ventana (DISPLAY y WAYLAND_DISPLAY no están definidas); inícialo desde una sesión de escritorio o con xvfb-run</translation>
    </message>
    <message>
        <source>%1: cannot open the display (%2); start it from a desktop session, or under xvfb-run</source>
        <extracomment>%1 is the program&apos;s name, %2 the window system&apos;s reason; keep xvfb-run as it is</extracomment>
        <translation>%1: no se puede abrir la pantalla (%2); inícialo desde una sesión de escritorio o con xvfb-run</translation>
    </message>
    <message>
        <source>No Corvanta client is running</source>
        <translation>No hay ningún cliente de Corvanta en ejecución</translation>
    </message>
    <message>
        <source>Cannot start the client</source>
        <translation>No se puede iniciar el cliente</translation>
    </message>
    <message>
        <source>The client did not start in time</source>
        <translation>El cliente no se inició a tiempo</translation>
    </message>
    <message>
        <source>Run the command given after -- outside the VPN: corvanta --exclude -- COMMAND [ARGS...]</source>
        <translation>Ejecutar fuera de la VPN el comando indicado tras --: corvanta --exclude -- COMANDO [ARGUMENTOS...]</translation>
    </message>
</context>
<context>
    <name>ConnectionHealth</name>
    <message>
        <source>Checking the connection</source>
        <translation>Comprobando la conexión</translation>
    </message>
    <message>
        <source>Checking</source>
        <translation>Comprobando</translation>
    </message>
    <message>
        <source>Stable</source>
        <translation>Estable</translation>
    </message>
    <message>
        <source>Unstable</source>
        <translation>Inestable</translation>
    </message>
    <message>
        <source>No signal</source>
        <translation>Sin señal</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>The connection&apos;s health and why, as in &quot;Unstable: Packets are being lost (30 %)&quot;</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>No handshake with the server for %1 s</source>
        <translation>Sin handshake con el servidor desde hace %1 s</translation>
    </message>
    <message>
        <source>No reply from the server for %1 s</source>
        <translation>Sin respuesta del servidor desde hace %1 s</translation>
    </message>
    <message>
        <source>Packets are being lost (%1 %)</source>
        <translation>Se están perdiendo paquetes (%1 %)</translation>
    </message>
    <message>
        <source>The server answers in %1 ms</source>
        <translation>El servidor responde en %1 ms</translation>
    </message>
    <message>
        <source>Traffic is arriving</source>
        <translation>Están llegando datos</translation>
    </message>
</context>
<context>
    <name>ConnectionPanel</name>
    <message>
        <source>DISCONNECTED</source>
        <translation>DESCONECTADO</translation>
    </message>
    <message>
        <source>CONNECTED</source>
        <extracomment>The connection&apos;s status line, in capitals</extracomment>
        <translation>CONECTADO</translation>
    </message>
    <message>
        <source>BLOCKED</source>
        <extracomment>The connection&apos;s status line: the kill switch holds all traffic</extracomment>
        <translation>BLOQUEADO</translation>
    </message>
    <message>
        <source>RECONNECTING</source>
        <translation>RECONECTANDO</translation>
    </message>
    <message>
        <source>CONNECTING</source>
        <translation>CONECTANDO</translation>
    </message>
    <message>
        <source>DISCONNECTING</source>
        <translation>DESCONECTANDO</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>L O C A T I O N</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>U B I C A C I Ó N</translation>
    </message>
    <message>
        <source>No location selected</source>
        <translation>Sin ubicación elegida</translation>
    </message>
    <message>
        <source>Location: %1</source>
        <translation>Ubicación: %1</translation>
    </message>
    <message>
        <source>Country: %1</source>
        <translation>País: %1</translation>
    </message>
    <message>
        <source>No country</source>
        <translation>Ningún país</translation>
    </message>
    <message>
        <source>Server: %1</source>
        <translation>Servidor: %1</translation>
    </message>
    <message>
        <source>No server</source>
        <translation>Ningún servidor</translation>
    </message>
    <message>
        <source>Session time %1</source>
        <extracomment>Read by screen readers; %1 is the session clock</extracomment>
        <translation>Tiempo de sesión %1</translation>
    </message>
    <message>
        <source>Public address %1</source>
        <extracomment>Read by screen readers; %1 is the public IP address</extracomment>
        <translation>Dirección pública %1</translation>
    </message>
    <message>
        <source>Fetching...</source>
        <extracomment>Shown in place of the public IP address while it is looked up</extracomment>
        <translation>Obteniendo...</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <translation>Estado: %1</translation>
    </message>
    <message>
        <source>Traffic is blocked until you reconnect or disconnect</source>
        <translation>El tráfico está bloqueado hasta que vuelvas a conectarte o te desconectes</translation>
    </message>
    <message>
        <source>UP</source>
        <extracomment>Caption above the count of bytes sent, in capitals; about 10 letters at most</extracomment>
        <translation>ENVIADO</translation>
    </message>
    <message>
        <source>Uploaded %1</source>
        <translation>Enviado %1</translation>
    </message>
    <message>
        <source>DOWN</source>
        <extracomment>Caption above the count of bytes received, in capitals; about 10 letters at most</extracomment>
        <translation>RECIBIDO</translation>
    </message>
    <message>
        <source>Downloaded %1</source>
        <translation>Recibido %1</translation>
    </message>
    <message>
        <source>DISCONNECT</source>
        <extracomment>The one big button, in capitals</extracomment>
        <translation>DESCONECTAR</translation>
    </message>
    <message>
        <source>CONNECT</source>
        <translation>CONECTAR</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>A link below the big button that ends a reconnect or lifts the kill switch&apos;s block</extracomment>
        <translation>Desconectar</translation>
    </message>
</context>
<context>
    <name>DbusAppBypass</name>
    <message>
        <source>The process is no longer running</source>
        <translation>El proceso ya no se está ejecutando</translation>
    </message>
    <message>
        <source>Cannot refer to the process %1: %2</source>
        <translation>No se puede acceder al proceso %1: %2</translation>
    </message>
    <message>
        <source>There is no command to start</source>
        <translation>No hay ningún comando que iniciar</translation>
    </message>
    <message>
        <source>Cannot start %1: %2</source>
        <translation>No se puede iniciar %1: %2</translation>
    </message>
    <message>
        <source>Cannot start %1 outside the VPN: %2 cannot be run</source>
        <translation>No se puede iniciar %1 fuera de la VPN: no se puede ejecutar %2</translation>
    </message>
    <message>
        <source>Cannot tell whether %1 started outside the VPN</source>
        <translation>No se puede saber si %1 se inició fuera de la VPN</translation>
    </message>
</context>
<context>
    <name>DiagnosticsDialog</name>
    <message>
        <source>Save diagnostics</source>
        <translation>Guardar diagnóstico</translation>
    </message>
    <message>
        <source>This is everything the file holds. Passwords, tokens and keys are masked.</source>
        <translation>Esto es todo lo que contiene el archivo. Las contraseñas, los tokens y las claves están ocultos.</translation>
    </message>
    <message>
        <source>Gathering…</source>
        <translation>Recopilando…</translation>
    </message>
    <message>
        <source>Diagnostics text</source>
        <translation>Texto del diagnóstico</translation>
    </message>
    <message>
        <source>File to save to</source>
        <translation>Archivo de destino</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Guardado en %1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>ExcludeLauncher</name>
    <message>
        <source>Cannot run %1: %2</source>
        <translation>No se puede ejecutar %1: %2</translation>
    </message>
</context>
<context>
    <name>FailureDialog</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>HealthLine</name>
    <message>
        <source>Reconnect</source>
        <translation>Reconectar</translation>
    </message>
    <message>
        <source>Switch to the fastest in %1</source>
        <extracomment>%1 is a country: &quot;Switch to the fastest in Germany&quot;</extracomment>
        <translation>Cambiar al más rápido de %1</translation>
    </message>
</context>
<context>
    <name>HelpPage</name>
    <message>
        <source>Have a question?</source>
        <translation>¿Tienes alguna pregunta?</translation>
    </message>
    <message>
        <source>We might have the answer in our wiqi</source>
        <extracomment>&quot;wiqi&quot; is how the product writes its wiki</extracomment>
        <translation>Puede que tengamos la respuesta en nuestra wiqi</translation>
    </message>
    <message>
        <source>Browse wiki</source>
        <translation>Explorar la wiki</translation>
    </message>
    <message>
        <source>Get help now</source>
        <translation>Obtener ayuda ahora</translation>
    </message>
    <message>
        <source>Save diagnostics…</source>
        <translation>Guardar diagnóstico…</translation>
    </message>
</context>
<context>
    <name>LocationListRow</name>
    <message numerus="yes">
        <source>expanded, %n location(s)</source>
        <extracomment>Read by screen readers for a country in the list; %n is its number of locations</extracomment>
        <translation>
            <numerusform>expandido, %n ubicación</numerusform>
            <numerusform>expandido, %n ubicaciones</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>collapsed, %n location(s)</source>
        <extracomment>Read by screen readers for a country in the list; %n is its number of locations</extracomment>
        <translation>
            <numerusform>contraído, %n ubicación</numerusform>
            <numerusform>contraído, %n ubicaciones</numerusform>
        </translation>
    </message>
    <message>
        <source>Favorite %1</source>
        <extracomment>Read by screen readers for the heart that makes a place a favourite; %1 is the place</extracomment>
        <translation>Favorito %1</translation>
    </message>
</context>
<context>
    <name>LocationsPage</name>
    <message>
        <source>Loading locations</source>
        <translation>Cargando ubicaciones</translation>
    </message>
    <message>
        <source>Search locations</source>
        <translation>Buscar ubicaciones</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoritos</translation>
    </message>
    <message>
        <source>F A V O R I T E S</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>F A V O R I T O S</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>Ubicaciones</translation>
    </message>
    <message>
        <source>L O C A T I O N S</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>U B I C A C I O N E S</translation>
    </message>
    <message>
        <source>Fastest location</source>
        <translation>Ubicación más rápida</translation>
    </message>
    <message>
        <source>F A S T E S T   L O C A T I O N</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>U B I C A C I Ó N   M Á S   R Á P I D A</translation>
    </message>
    <message>
        <source>CONNECT</source>
        <translation>CONECTAR</translation>
    </message>
    <message>
        <source>Connect to the fastest location</source>
        <translation>Conectar a la ubicación más rápida</translation>
    </message>
</context>
<context>
    <name>LoginForm</name>
    <message>
        <source>Login</source>
        <extracomment>The button that signs in</extracomment>
        <translation>Acceder</translation>
    </message>
    <message>
        <source>L O G I N</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>A C C E S O</translation>
    </message>
    <message>
        <source>Login Require! </source>
        <extracomment>Above the login form inside a page: signing in is needed to use it</extracomment>
        <translation>¡Es necesario iniciar sesión! </translation>
    </message>
    <message>
        <source>Login require</source>
        <translation>Es necesario iniciar sesión</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Signing in</source>
        <translation>Iniciando sesión</translation>
    </message>
</context>
<context>
    <name>LogoutDialog</name>
    <message>
        <source>Confirm Logout</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>Are you sure you want to logout?</source>
        <translation>¿Seguro que quieres cerrar sesión?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>A button in a 300-pixel dialog, beside &quot;Confirm&quot;</extracomment>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Confirm</source>
        <extracomment>A button in a 300-pixel dialog, beside &quot;Cancel&quot;: log out</extracomment>
        <translation>Confirmar</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Corvanta VPN</source>
        <translation>Corvanta VPN</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Cargando…</translation>
    </message>
</context>
<context>
    <name>NotificationBar</name>
    <message>
        <source>%1: %2</source>
        <extracomment>Read by screen readers: %1 is the notification&apos;s title, %2 its message</extracomment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>PageContent</name>
    <message>
        <source>Select a menu</source>
        <translation>Selecciona un menú</translation>
    </message>
</context>
<context>
    <name>ProfilePage</name>
    <message>
        <source>P R O F I L E</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>P E R F I L</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>Plan</source>
        <extracomment>The subscription plan of the account</extracomment>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Cerrar sesión</translation>
    </message>
</context>
<context>
    <name>ProfileRow</name>
    <message>
        <source>%1: %2</source>
        <extracomment>Read by screen readers: %1 is the row&apos;s label (Email, Phone ...), %2 its value</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1:</source>
        <extracomment>A label before its value (&quot;Email:&quot;); %1 is the label</extracomment>
        <translation>%1:</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>Please wait</source>
        <translation>Espera un momento</translation>
    </message>
</context>
<context>
    <name>ProtectionCheck</name>
    <message>
        <source>Public address</source>
        <translation>Dirección pública</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>IPv6</source>
        <translation>IPv6</translation>
    </message>
    <message>
        <source>Kill switch</source>
        <translation>Kill Switch</translation>
    </message>
    <message>
        <source>DNS could not be checked</source>
        <translation>no se pudo comprobar el DNS</translation>
    </message>
    <message>
        <source>the kill switch could not be checked</source>
        <translation>no se pudo comprobar el Kill Switch</translation>
    </message>
    <message>
        <source>the address before connecting is not known</source>
        <translation>se desconoce la dirección anterior a la conexión</translation>
    </message>
    <message>
        <source>the public address did not change</source>
        <translation>la dirección pública no cambió</translation>
    </message>
    <message>
        <source>DNS goes outside the VPN</source>
        <translation>el DNS sale fuera de la VPN</translation>
    </message>
    <message>
        <source>IPv6 goes outside the VPN</source>
        <translation>el IPv6 sale fuera de la VPN</translation>
    </message>
    <message>
        <source>the kill switch&apos;s rules are missing</source>
        <translation>faltan las reglas del Kill Switch</translation>
    </message>
    <message>
        <source>redirection by the firewall table</source>
        <translation>redirección mediante la tabla del cortafuegos</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ninguno</translation>
    </message>
</context>
<context>
    <name>RemoteControl</name>
    <message>
        <source>Not protected: not connected (%1)</source>
        <translation>No protegido: no conectado (%1)</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>S E T T I N G S</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>A J U S T E S</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Kill Switch</source>
        <translation>Kill Switch</translation>
    </message>
    <message>
        <source>Block traffic without VPN at start-up</source>
        <translation>Bloquear el tráfico sin VPN al arrancar</translation>
    </message>
    <message>
        <source>From boot until you connect or disconnect. Needs an administrator&apos;s password</source>
        <translation>Desde el arranque hasta que te conectes o desconectes. Requiere la contraseña de un administrador</translation>
    </message>
    <message>
        <source>Allow local network</source>
        <translation>Permitir la red local</translation>
    </message>
    <message>
        <source>Printers and file shares stay reachable</source>
        <translation>Las impresoras y las carpetas compartidas siguen accesibles</translation>
    </message>
    <message>
        <source>MTU</source>
        <extracomment>The largest packet size through the tunnel (maximum transmission unit)</extracomment>
        <translation>MTU</translation>
    </message>
    <message>
        <source>Found from the network when empty; a fixed size for networks that need one</source>
        <translation>Si está vacío, se obtiene de la red; un tamaño fijo para las redes que lo necesiten</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Shown in the empty MTU field: the size is found automatically; a field 64 pixels wide</extracomment>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Connect when Corvanta starts</source>
        <translation>Conectar al iniciar Corvanta</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Notificaciones</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Política de privacidad</translation>
    </message>
    <message>
        <source>Terms &amp; Conditions</source>
        <translation>Términos y condiciones</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>System language</source>
        <extracomment>The first entry of the language choice: the language the desktop is set to</extracomment>
        <translation>Idioma del sistema</translation>
    </message>
</context>
<context>
    <name>SideMenu</name>
    <message>
        <source>Location</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>Profile</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>Setting</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Get Help</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>C O R V A N T A</source>
        <extracomment>The product&apos;s name as a heading in spaced capitals; usually kept as it is</extracomment>
        <translation>C O R V A N T A</translation>
    </message>
</context>
<context>
    <name>TrafficFormat</name>
    <message>
        <source>B</source>
        <extracomment>Units of byte counts, after the number (&quot;1.20 KB&quot;): bytes, then 1024 bytes, 1024² bytes ...</extracomment>
        <translation>B</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>KB</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>TB</source>
        <translation>TB</translation>
    </message>
</context>
<context>
    <name>Tray</name>
    <message>
        <source>%1 did not start</source>
        <translation>No se pudo iniciar %1</translation>
    </message>
</context>
<context>
    <name>WindowsAppBypass</name>
    <message>
        <source>Apps cannot bypass the VPN on Windows: this feature is not available here</source>
        <translation>En Windows, las aplicaciones no pueden omitir la VPN: esta función no está disponible aquí</translation>
    </message>
</context>
<context>
    <name>corvanta::AuthController</name>
    <message>
        <source>Success</source>
        <translation>Éxito</translation>
    </message>
    <message>
        <source>Logged In Successfully</source>
        <translation>Sesión iniciada correctamente</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>¡Error!</translation>
    </message>
    <message>
        <source>Something Went Wrong! Invalid Credentials</source>
        <translation>¡Algo salió mal! Credenciales no válidas</translation>
    </message>
    <message>
        <source>Cannot reach Corvanta</source>
        <translation>No se puede contactar con Corvanta</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation>El servidor no respondió a tiempo.</translation>
    </message>
    <message>
        <source>No network connection.</source>
        <translation>No hay conexión de red.</translation>
    </message>
    <message>
        <source>The server refused the connection.</source>
        <translation>El servidor rechazó la conexión.</translation>
    </message>
    <message>
        <source>The server answered with an error (%1).</source>
        <translation>El servidor respondió con un error (%1).</translation>
    </message>
    <message>
        <source>The connection to the server failed.</source>
        <translation>Falló la conexión con el servidor.</translation>
    </message>
</context>
<context>
    <name>corvanta::BypassAppsSettings</name>
    <message>
        <source>%1 did not start</source>
        <translation>No se pudo iniciar %1</translation>
    </message>
</context>
<context>
    <name>corvanta::ConnectSequence</name>
    <message>
        <source>Please choose a location</source>
        <translation>Elige una ubicación</translation>
    </message>
    <message>
        <source>Authentication Failed!</source>
        <translation>¡Error de autenticación!</translation>
    </message>
    <message>
        <source>Go to profile, log out, and log back in to the app.</source>
        <translation>Ve a tu perfil, cierra sesión y vuelve a iniciar sesión en la aplicación.</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>The one button of a message dialog</extracomment>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>No se pudo conectar</translation>
    </message>
</context>
<context>
    <name>corvanta::ConnectionController</name>
    <message>
        <source>Connected</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Conectando…</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <translation>Reconectando…</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Bloqueado</translation>
    </message>
    <message>
        <source>Disconnecting…</source>
        <translation>Desconectando…</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Desconectado</translation>
    </message>
    <message>
        <source>Not signed in</source>
        <translation>Sesión no iniciada</translation>
    </message>
    <message>
        <source>Connected for %1 (up %2, down %3)</source>
        <extracomment>The command line&apos;s status: %1 the session clock, %2 and %3 the bytes sent and received</extracomment>
        <translation>Conectado, duración %1 (enviado %2, recibido %3)</translation>
    </message>
    <message>
        <source>Connected to %1 for %2 (up %3, down %4)</source>
        <extracomment>The command line&apos;s status: %1 the place (&quot;United Kingdom, London&quot;), %2 the session clock, %3 and %4 the bytes sent and received</extracomment>
        <translation>Conectado a %1, duración %2 (enviado %3, recibido %4)</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Conectando</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <translation>Conectando a %1</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Reconectando</translation>
    </message>
    <message>
        <source>Reconnecting to %1</source>
        <translation>Reconectando a %1</translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation>Desconectando</translation>
    </message>
    <message>
        <source>Blocked: traffic is blocked until you reconnect or disconnect</source>
        <translation>Bloqueado: el tráfico está bloqueado hasta que vuelvas a conectarte o te desconectes</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Error de conexión</translation>
    </message>
    <message>
        <source>The server could not be reached.</source>
        <translation>No se pudo contactar con el servidor.</translation>
    </message>
</context>
<context>
    <name>corvanta::ConnectionNotifications</name>
    <message>
        <source>Connected to %1</source>
        <extracomment>A desktop notification; %1 is the place and country (&quot;London, United Kingdom&quot;)</extracomment>
        <translation>Conectado a %1</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Desconectado</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Conexión perdida</translation>
    </message>
    <message>
        <source>Connection lost — traffic is blocked</source>
        <translation>Conexión perdida — el tráfico está bloqueado</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <translation>Reconectando…</translation>
    </message>
</context>
<context>
    <name>corvanta::DbusTunnelControl</name>
    <message>
        <source>The tunnel service failed: %1: %2</source>
        <extracomment>%1 is the bus&apos;s error name, %2 its message, both in English</extracomment>
        <translation>Error del servicio del túnel: %1: %2</translation>
    </message>
    <message>
        <source>The Corvanta tunnel service is not running (%1). Reinstall the corvanta package, or see why with &quot;systemctl status corvanta-tunneld&quot;.</source>
        <extracomment>%1 is the system bus&apos;s reason, in English; keep the command in quotes as it is</extracomment>
        <translation>El servicio del túnel de Corvanta no está en ejecución (%1). Reinstala el paquete corvanta o consulta el motivo con «systemctl status corvanta-tunneld».</translation>
    </message>
    <message>
        <source>The Corvanta tunnel service does not answer (%1). Reinstall the corvanta package, or see why with &quot;systemctl status corvanta-tunneld&quot;.</source>
        <extracomment>%1 is the system bus&apos;s reason, in English; keep the command in quotes as it is</extracomment>
        <translation>El servicio del túnel de Corvanta no responde (%1). Reinstala el paquete corvanta o consulta el motivo con «systemctl status corvanta-tunneld».</translation>
    </message>
    <message>
        <source>You are not allowed to manage the VPN tunnel: %1</source>
        <extracomment>%1 is the reason given by polkit, in English</extracomment>
        <translation>No tienes permiso para administrar el túnel VPN: %1</translation>
    </message>
    <message>
        <source>The tunnel service refused the request: %1</source>
        <extracomment>%1 is the tunnel service&apos;s reason, in English</extracomment>
        <translation>El servicio del túnel rechazó la solicitud: %1</translation>
    </message>
</context>
<context>
    <name>corvanta::Diagnostics</name>
    <message>
        <source>Choose a file name to save to</source>
        <translation>Elige un nombre de archivo para guardar</translation>
    </message>
    <message>
        <source>Could not save %1: %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the system&apos;s reason.</extracomment>
        <translation>No se pudo guardar %1: %2</translation>
    </message>
</context>
<context>
    <name>corvanta::IpController</name>
    <message>
        <source>Error fetching IP</source>
        <extracomment>Shown in place of the public IP address when it could not be looked up</extracomment>
        <translation>Error al obtener la IP</translation>
    </message>
</context>
<context>
    <name>corvanta::LocationListModel</name>
    <message>
        <source>%1 ms</source>
        <extracomment>The round trip to a location&apos;s server in milliseconds</extracomment>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>Unreachable</source>
        <translation>Inaccesible</translation>
    </message>
</context>
<context>
    <name>corvanta::LocationsPageState</name>
    <message>
        <source>No location matches &quot;%1&quot;</source>
        <translation>Ninguna ubicación coincide con «%1»</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>A location as &quot;country, place&quot;: &quot;Germany, Frankfurt&quot;</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Latency unknown: this system does not allow the client to ping</source>
        <translation>Latencia desconocida: este sistema no permite al cliente hacer ping</translation>
    </message>
    <message>
        <source>Measuring…</source>
        <translation>Midiendo…</translation>
    </message>
    <message>
        <source>Latency unknown</source>
        <translation>Latencia desconocida</translation>
    </message>
</context>
<context>
    <name>corvanta::NetworkInfoController</name>
    <message>
        <source>Unknown</source>
        <translation>Desconocida</translation>
    </message>
</context>
<context>
    <name>corvanta::ProtectedStore</name>
    <message>
        <source>Keyring not opened</source>
        <translation>Llavero no abierto</translation>
    </message>
    <message>
        <source>Your sign-in is kept for this session only: the keyring was not opened</source>
        <translation>Tus datos de inicio de sesión solo se guardan durante esta sesión: no se abrió el llavero</translation>
    </message>
</context>
<context>
    <name>corvanta::ProtectionCheck</name>
    <message>
        <source>Checking whether you are protected…</source>
        <translation>Comprobando si estás protegido…</translation>
    </message>
    <message>
        <source>the tunnel service tells nothing</source>
        <translation>el servicio del túnel no informa de nada</translation>
    </message>
    <message>
        <source>cannot be checked: %1</source>
        <extracomment>%1 says why the tunnel&apos;s state cannot be read.</extracomment>
        <translation>no se puede comprobar: %1</translation>
    </message>
    <message>
        <source>the address echo service did not answer</source>
        <translation>el servicio de eco de direcciones no respondió</translation>
    </message>
    <message>
        <source>%1, but the address before connecting is not known</source>
        <extracomment>%1 is an IP address.</extracomment>
        <translation>%1, pero se desconoce la dirección anterior a la conexión</translation>
    </message>
    <message>
        <source>still %1, the same as before connecting</source>
        <extracomment>%1 is an IP address.</extracomment>
        <translation>sigue siendo %1, la misma que antes de conectar</translation>
    </message>
    <message>
        <source>%1, not %2 as before connecting</source>
        <extracomment>%1 and %2 are IP addresses.</extracomment>
        <translation>%1, no %2 como antes de conectar</translation>
    </message>
    <message>
        <source>the system&apos;s DNS is not handed to the tunnel&apos;s DNS server</source>
        <translation>el DNS del sistema no se dirige al servidor DNS del túnel</translation>
    </message>
    <message>
        <source>there is no route to %1</source>
        <extracomment>%1 is the DNS server&apos;s IP address.</extracomment>
        <translation>no hay ruta hacia %1</translation>
    </message>
    <message>
        <source>questions to %1 leave through %2, outside the tunnel</source>
        <extracomment>%1 is the DNS server&apos;s IP address, %2 a network interface outside the tunnel.</extracomment>
        <translation>las consultas a %1 salen por %2, fuera del túnel</translation>
    </message>
    <message>
        <source>%1 did not answer through the tunnel</source>
        <extracomment>%1 is the DNS server&apos;s IP address.</extracomment>
        <translation>%1 no respondió a través del túnel</translation>
    </message>
    <message>
        <source>answered by %1 through the tunnel, set through %2</source>
        <extracomment>%1 is the DNS server&apos;s IP address, %2 how the system reaches it (such as &quot;systemd-resolved&quot;).</extracomment>
        <translation>respondido por %1 a través del túnel, configurado mediante %2</translation>
    </message>
    <message>
        <source>no route outside the tunnel</source>
        <translation>no hay ruta fuera del túnel</translation>
    </message>
    <message>
        <source>routed through the tunnel</source>
        <translation>enrutado a través del túnel</translation>
    </message>
    <message>
        <source>routed outside the tunnel, through %1</source>
        <extracomment>%1 is a network interface of the machine.</extracomment>
        <translation>enrutado fuera del túnel, a través de %1</translation>
    </message>
    <message>
        <source>off</source>
        <translation>desactivado</translation>
    </message>
    <message>
        <source>on, its rules are in place</source>
        <translation>activado, sus reglas están aplicadas</translation>
    </message>
    <message>
        <source>on, but its rules are not in place</source>
        <translation>activado, pero sus reglas no están aplicadas</translation>
    </message>
</context>
<context>
    <name>corvanta::ProtectionResult</name>
    <message>
        <source>Protected: traffic, DNS and IPv6 go through the VPN</source>
        <translation>Protegido: el tráfico, el DNS y el IPv6 pasan por la VPN</translation>
    </message>
    <message>
        <source>Not protected: %1</source>
        <extracomment>%1 lists what failed, such as &quot;DNS goes outside the VPN; IPv6 goes outside the VPN&quot;.</extracomment>
        <translation>No protegido: %1</translation>
    </message>
</context>
<context>
    <name>corvanta::RemoteControl</name>
    <message>
        <source>Not signed in: sign in in the window first</source>
        <translation>Sesión no iniciada: inicia sesión primero en la ventana</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A failure as the command line prints it: %1 its title, %2 its message</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Gave up after %1 seconds: %2</source>
        <extracomment>The command line&apos;s answer: %1 a number of seconds, %2 the connection&apos;s status</extracomment>
        <translation>Cancelado tras %1 segundos: %2</translation>
    </message>
    <message>
        <source>The running client gave no answer</source>
        <translation>El cliente en ejecución no respondió</translation>
    </message>
</context>
<context>
    <name>corvanta::Tray</name>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>Show window</source>
        <translation>Mostrar ventana</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>The tray icon&apos;s tooltip: %1 the product&apos;s name, %2 the connection&apos;s state</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Start outside the VPN</source>
        <translation>Iniciar fuera de la VPN</translation>
    </message>
</context>
<context>
    <name>corvanta::WindowsTunnelControl</name>
    <message>
        <source>Cannot create the folder for the tunnel configuration: %1</source>
        <translation>No se puede crear la carpeta de la configuración del túnel: %1</translation>
    </message>
    <message>
        <source>Cannot write the tunnel configuration: %1</source>
        <translation>No se puede escribir la configuración del túnel: %1</translation>
    </message>
    <message>
        <source>Cannot restrict the tunnel configuration to administrators: %1</source>
        <translation>No se puede restringir la configuración del túnel a los administradores: %1</translation>
    </message>
    <message>
        <source>The WireGuard program %1 is neither beside the client, nor in Program Files\WireGuard, nor on PATH</source>
        <translation>El programa de WireGuard %1 no está junto al cliente, ni en Program Files\WireGuard, ni en el PATH</translation>
    </message>
    <message>
        <source>Cannot check whether the client may manage services: %1</source>
        <translation>No se puede comprobar si el cliente puede administrar servicios: %1</translation>
    </message>
    <message>
        <source>The client may not manage Windows services; run it as an administrator (%1: %2)</source>
        <translation>El cliente no puede administrar servicios de Windows; ejecútalo como administrador (%1: %2)</translation>
    </message>
    <message>
        <source>The tunnel service could not be installed: %1</source>
        <translation>No se pudo instalar el servicio del túnel: %1</translation>
    </message>
    <message>
        <source>The tunnel service could not be removed: %1</source>
        <translation>No se pudo eliminar el servicio del túnel: %1</translation>
    </message>
</context>
</TS>
