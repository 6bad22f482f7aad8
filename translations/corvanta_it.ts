<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en">
<context>
    <name>AppBar</name>
    <message>
        <source>Show page</source>
        <translation>Mostra pagina</translation>
    </message>
</context>
<context>
    <name>BypassAppsSection</name>
    <message>
        <source>Apps that bypass the VPN</source>
        <translation>App che aggirano la VPN</translation>
    </message>
    <message>
        <source>Started from here or from the tray, they connect without the VPN, also while traffic is blocked</source>
        <translation>Avviate da qui o dall&apos;area di notifica, si connettono senza la VPN, anche mentre il traffico è bloccato</translation>
    </message>
    <message>
        <source>No apps chosen</source>
        <translation>Nessuna app scelta</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>Start %1 outside the VPN</source>
        <translation>Avvia %1 fuori dalla VPN</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>Rimuovi %1</translation>
    </message>
    <message>
        <source>Add an app…</source>
        <translation>Aggiungi un&apos;app…</translation>
    </message>
    <message>
        <source>Add an app that bypasses the VPN</source>
        <translation>Aggiungi un&apos;app che aggira la VPN</translation>
    </message>
</context>
<context>
    <name>BypassingApps</name>
    <message numerus="yes">
        <source>%n apps bypass the VPN</source>
        <translation>
            <numerusform>%n app aggira la VPN</numerusform>
            <numerusform>%n app aggirano la VPN</numerusform>
        </translation>
    </message>
    <message>
        <source>Bypassing the VPN: %1 (pid %2)</source>
        <translation>Aggira la VPN: %1 (PID %2)</translation>
    </message>
    <message>
        <source>Apps cannot bypass the VPN on this system</source>
        <translation>Su questo sistema le app non possono aggirare la VPN</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1: sign in, choose a server location and connect.</source>
        <extracomment>The first line of --help; %1 is the product&apos;s name</extracomment>
        <translation>%1: accedi, scegli la località di un server e connettiti.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Mostra questo aiuto ed esci.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Mostra la versione ed esci.</translation>
    </message>
    <message>
        <source>Start with the window minimised (as at login).</source>
        <translation>Avvia con la finestra ridotta a icona (come all&apos;accesso).</translation>
    </message>
    <message>
        <source>Print where the running client&apos;s connection stands and exit (3: no client runs).</source>
        <translation>Mostra lo stato della connessione del client in esecuzione ed esci (3: nessun client in esecuzione).</translation>
    </message>
    <message>
        <source>Connect the running client to its saved location (start it minimised if none runs) and wait until it is connected.</source>
        <translation>Connetti il client in esecuzione alla sua località salvata (avvialo ridotto a icona se non è in esecuzione) e attendi che sia connesso.</translation>
    </message>
    <message>
        <source>Disconnect the running client and wait until it is disconnected.</source>
        <translation>Disconnetti il client in esecuzione e attendi che sia disconnesso.</translation>
    </message>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for the options.</source>
        <extracomment>%1 is the program&apos;s name, %2 the option parser&apos;s complaint; keep &quot;--help&quot; as it is</extracomment>
        <translation>%1: %2
Prova «%1 --help» per le opzioni.</translation>
    </message>
    <message>
        <source>%1: unexpected argument &apos;%2&apos;
Try &apos;%1 --help&apos; for the options.</source>
        <extracomment>%1 is the program&apos;s name, %2 the argument; keep &quot;--help&quot; as it is</extracomment>
        <translation>%1: argomento inatteso «%2»
Prova «%1 --help» per le opzioni.</translation>
    </message>
    <message>
        <source>%1: --status, --connect and --disconnect go one at a time
Try &apos;%1 --help&apos; for the options.</source>
        <extracomment>%1 is the program&apos;s name; keep the options as they are</extracomment>
        <translation>%1: --status, --connect e --disconnect vanno usati uno alla volta
Prova «%1 --help» per le opzioni.</translation>
    </message>
    <message>
        <source>%1: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set); start it from a desktop session, or under xvfb-run</source>
        <extracomment>%1 is the program&apos;s name; keep DISPLAY, WAYLAND_DISPLAY and xvfb-run as they are</extracomment>
        <translation>%1: nessuno schermo su cui mostrare la finestra (DISPLAY e WAYLAND_DISPLAY non sono impostati); avvialo da una sessione desktop o con xvfb-run</translation>
    </message>
    <message>
        <source>%1: cannot open the display (%2); start it from a desktop session, or under xvfb-run</source>
        <extracomment>%1 is the program&apos;s name, %2 the window system&apos;s reason; keep xvfb-run as it is</extracomment>
        <translation>%1: impossibile aprire lo schermo (%2); avvialo da una sessione desktop o con xvfb-run</translation>
    </message>
    <message>
        <source>No Corvanta client is running</source>
        <translation>Nessun client Corvanta in esecuzione</translation>
    </message>
    <message>
        <source>Cannot start the client</source>
        <translation>Impossibile avviare il client</translation>
    </message>
    <message>
        <source>The client did not start in time</source>
        <translation>Il client non si è avviato in tempo</translation>
    </message>
    <message>
        <source>Run the command given after -- outside the VPN: corvanta --exclude -- COMMAND [ARGS...]</source>
        <translation>Esegui fuori dalla VPN il comando indicato dopo --: corvanta --exclude -- COMANDO [ARGOMENTI...]</translation>
    </message>
</context>
<context>
    <name>ConnectionHealth</name>
    <message>
        <source>Checking the connection</source>
        <translation>Verifica della connessione</translation>
    </message>
    <message>
        <source>Checking</source>
        <translation>Verifica</translation>
    </message>
    <message>
        <source>Stable</source>
        <translation>Stabile</translation>
    </message>
    <message>
        <source>Unstable</source>
        <translation>Instabile</translation>
    </message>
    <message>
        <source>No signal</source>
        <translation>Nessun segnale</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>The connection&apos;s health and why, as in &quot;Unstable: Packets are being lost (30 %)&quot;</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>No handshake with the server for %1 s</source>
        <translation>Nessun handshake con il server da %1 s</translation>
    </message>
    <message>
        <source>No reply from the server for %1 s</source>
        <translation>Nessuna risposta dal server da %1 s</translation>
    </message>
    <message>
        <source>Packets are being lost (%1 %)</source>
        <translation>Si stanno perdendo pacchetti (%1 %)</translation>
    </message>
    <message>
        <source>The server answers in %1 ms</source>
        <translation>Il server risponde in %1 ms</translation>
    </message>
    <message>
        <source>Traffic is arriving</source>
        <translation>Stanno arrivando dati</translation>
    </message>
</context>
<context>
    <name>ConnectionPanel</name>
    <message>
        <source>DISCONNECTED</source>
        <translation>DISCONNESSO</translation>
    </message>
    <message>
        <source>CONNECTED</source>
        <extracomment>The connection&apos;s status line, in capitals</extracomment>
        <translation>CONNESSO</translation>
    </message>
    <message>
        <source>BLOCKED</source>
        <extracomment>The connection&apos;s status line: the kill switch holds all traffic</extracomment>
        <translation>BLOCCATO</translation>
    </message>
    <message>
        <source>RECONNECTING</source>
        <translation>RICONNESSIONE…</translation>
    </message>
    <message>
        <source>CONNECTING</source>
        <translation>CONNESSIONE…</translation>
    </message>
    <message>
        <source>DISCONNECTING</source>
        <translation>DISCONNESSIONE…</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Località</translation>
    </message>
    <message>
        <source>L O C A T I O N</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>L O C A L I T À</translation>
    </message>
    <message>
        <source>No location selected</source>
        <translation>Nessuna località scelta</translation>
    </message>
    <message>
        <source>Location: %1</source>
        <translation>Località: %1</translation>
    </message>
    <message>
        <source>Country: %1</source>
        <translation>Paese: %1</translation>
    </message>
    <message>
        <source>No country</source>
        <translation>Nessun paese</translation>
    </message>
    <message>
        <source>Server: %1</source>
        <translation>Server: %1</translation>
    </message>
    <message>
        <source>No server</source>
        <translation>Nessun server</translation>
    </message>
    <message>
        <source>Session time %1</source>
        <extracomment>Read by screen readers; %1 is the session clock</extracomment>
        <translation>Durata sessione %1</translation>
    </message>
    <message>
        <source>Public address %1</source>
        <extracomment>Read by screen readers; %1 is the public IP address</extracomment>
        <translation>Indirizzo pubblico %1</translation>
    </message>
    <message>
        <source>Fetching...</source>
        <extracomment>Shown in place of the public IP address while it is looked up</extracomment>
        <translation>Recupero...</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <translation>Stato: %1</translation>
    </message>
    <message>
        <source>Traffic is blocked until you reconnect or disconnect</source>
        <translation>Il traffico è bloccato finché non ti riconnetti o ti disconnetti</translation>
    </message>
    <message>
        <source>UP</source>
        <extracomment>Caption above the count of bytes sent, in capitals; about 10 letters at most</extracomment>
        <translation>INVIATI</translation>
    </message>
    <message>
        <source>Uploaded %1</source>
        <translation>Inviati %1</translation>
    </message>
    <message>
        <source>DOWN</source>
        <extracomment>Caption above the count of bytes received, in capitals; about 10 letters at most</extracomment>
        <translation>RICEVUTI</translation>
    </message>
    <message>
        <source>Downloaded %1</source>
        <translation>Ricevuti %1</translation>
    </message>
    <message>
        <source>DISCONNECT</source>
        <extracomment>The one big button, in capitals</extracomment>
        <translation>DISCONNETTI</translation>
    </message>
    <message>
        <source>CONNECT</source>
        <translation>CONNETTI</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>A link below the big button that ends a reconnect or lifts the kill switch&apos;s block</extracomment>
        <translation>Disconnetti</translation>
    </message>
</context>
<context>
    <name>DbusAppBypass</name>
    <message>
        <source>The process is no longer running</source>
        <translation>Il processo non è più in esecuzione</translation>
    </message>
    <message>
        <source>Cannot refer to the process %1: %2</source>
        <translation>Impossibile accedere al processo %1: %2</translation>
    </message>
    <message>
        <source>There is no command to start</source>
        <translation>Nessun comando da avviare</translation>
    </message>
    <message>
        <source>Cannot start %1: %2</source>
        <translation>Impossibile avviare %1: %2</translation>
    </message>
    <message>
        <source>Cannot start %1 outside the VPN: %2 cannot be run</source>
        <translation>Impossibile avviare %1 fuori dalla VPN: impossibile eseguire %2</translation>
    </message>
    <message>
        <source>Cannot tell whether %1 started outside the VPN</source>
        <translation>Impossibile stabilire se %1 è stato avviato fuori dalla VPN</translation>
    </message>
</context>
<context>
    <name>DiagnosticsDialog</name>
    <message>
        <source>Save diagnostics</source>
        <translation>Salva diagnostica</translation>
    </message>
    <message>
        <source>This is everything the file holds. Passwords, tokens and keys are masked.</source>
        <translation>Questo è tutto il contenuto del file. Password, token e chiavi sono mascherati.</translation>
    </message>
    <message>
        <source>Gathering…</source>
        <translation>Raccolta…</translation>
    </message>
    <message>
        <source>Diagnostics text</source>
        <translation>Testo della diagnostica</translation>
    </message>
    <message>
        <source>File to save to</source>
        <translation>File di destinazione</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Salvato in %1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
</context>
<context>
    <name>ExcludeLauncher</name>
    <message>
        <source>Cannot run %1: %2</source>
        <translation>Impossibile eseguire %1: %2</translation>
    </message>
</context>
<context>
    <name>FailureDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>HealthLine</name>
    <message>
        <source>Reconnect</source>
        <translation>Riconnetti</translation>
    </message>
    <message>
        <source>Switch to the fastest in %1</source>
        <extracomment>%1 is a country: &quot;Switch to the fastest in Germany&quot;</extracomment>
        <translation>Passa al più veloce (%1)</translation>
    </message>
</context>
<context>
    <name>HelpPage</name>
    <message>
        <source>Have a question?</source>
        <translation>Hai una domanda?</translation>
    </message>
    <message>
        <source>We might have the answer in our wiqi</source>
        <extracomment>&quot;wiqi&quot; is how the product writes its wiki</extracomment>
        <translation>Forse trovi la risposta nel nostro wiqi</translation>
    </message>
    <message>
        <source>Browse wiki</source>
        <translation>Sfoglia il wiki</translation>
    </message>
    <message>
        <source>Get help now</source>
        <translation>Ottieni aiuto ora</translation>
    </message>
    <message>
        <source>Save diagnostics…</source>
        <translation>Salva diagnostica…</translation>
    </message>
</context>
<context>
    <name>LocationListRow</name>
    <message numerus="yes">
        <source>expanded, %n location(s)</source>
        <extracomment>Read by screen readers for a country in the list; %n is its number of locations</extracomment>
        <translation>
            <numerusform>espanso, %n località</numerusform>
            <numerusform>espanso, %n località</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>collapsed, %n location(s)</source>
        <extracomment>Read by screen readers for a country in the list; %n is its number of locations</extracomment>
        <translation>
            <numerusform>compresso, %n località</numerusform>
            <numerusform>compresso, %n località</numerusform>
        </translation>
    </message>
    <message>
        <source>Favorite %1</source>
        <extracomment>Read by screen readers for the heart that makes a place a favourite; %1 is the place</extracomment>
        <translation>Preferito %1</translation>
    </message>
</context>
<context>
    <name>LocationsPage</name>
    <message>
        <source>Loading locations</source>
        <translation>Caricamento località</translation>
    </message>
    <message>
        <source>Search locations</source>
        <translation>Cerca località</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Preferiti</translation>
    </message>
    <message>
        <source>F A V O R I T E S</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>P R E F E R I T I</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>Località</translation>
    </message>
    <message>
        <source>L O C A T I O N S</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>L O C A L I T À</translation>
    </message>
    <message>
        <source>Fastest location</source>
        <translation>Località più veloce</translation>
    </message>
    <message>
        <source>F A S T E S T   L O C A T I O N</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>L O C A L I T À   P I Ù   V E L O C E</translation>
    </message>
    <message>
        <source>CONNECT</source>
        <translation>CONNETTI</translation>
    </message>
    <message>
        <source>Connect to the fastest location</source>
        <translation>Connetti alla località più veloce</translation>
    </message>
</context>
<context>
    <name>LoginForm</name>
    <message>
        <source>Login</source>
        <extracomment>The button that signs in</extracomment>
        <translation>Accedi</translation>
    </message>
    <message>
        <source>L O G I N</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>A C C E S S O</translation>
    </message>
    <message>
        <source>Login Require! </source>
        <extracomment>Above the login form inside a page: signing in is needed to use it</extracomment>
        <translation>Accesso richiesto! </translation>
    </message>
    <message>
        <source>Login require</source>
        <translation>Accesso richiesto</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Signing in</source>
        <translation>Accesso in corso</translation>
    </message>
</context>
<context>
    <name>LogoutDialog</name>
    <message>
        <source>Confirm Logout</source>
        <translation>Conferma uscita</translation>
    </message>
    <message>
        <source>Are you sure you want to logout?</source>
        <translation>Vuoi davvero uscire dall&apos;account?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>A button in a 300-pixel dialog, beside &quot;Confirm&quot;</extracomment>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Confirm</source>
        <extracomment>A button in a 300-pixel dialog, beside &quot;Cancel&quot;: log out</extracomment>
        <translation>Conferma</translation>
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
        <translation>Caricamento…</translation>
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
        <translation>Seleziona un menu</translation>
    </message>
</context>
<context>
    <name>ProfilePage</name>
    <message>
        <source>P R O F I L E</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>P R O F I L O</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profilo</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nome utente</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefono</translation>
    </message>
    <message>
        <source>Plan</source>
        <extracomment>The subscription plan of the account</extracomment>
        <translation>Piano</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Esci</translation>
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
        <translation>Attendere</translation>
    </message>
</context>
<context>
    <name>ProtectionCheck</name>
    <message>
        <source>Public address</source>
        <translation>Indirizzo pubblico</translation>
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
        <translation>impossibile verificare il DNS</translation>
    </message>
    <message>
        <source>the kill switch could not be checked</source>
        <translation>impossibile verificare il Kill Switch</translation>
    </message>
    <message>
        <source>the address before connecting is not known</source>
        <translation>l&apos;indirizzo prima della connessione non è noto</translation>
    </message>
    <message>
        <source>the public address did not change</source>
        <translation>l&apos;indirizzo pubblico non è cambiato</translation>
    </message>
    <message>
        <source>DNS goes outside the VPN</source>
        <translation>il DNS passa fuori dalla VPN</translation>
    </message>
    <message>
        <source>IPv6 goes outside the VPN</source>
        <translation>l&apos;IPv6 passa fuori dalla VPN</translation>
    </message>
    <message>
        <source>the kill switch&apos;s rules are missing</source>
        <translation>mancano le regole del Kill Switch</translation>
    </message>
    <message>
        <source>redirection by the firewall table</source>
        <translation>reindirizzamento tramite la tabella del firewall</translation>
    </message>
    <message>
        <source>none</source>
        <translation>nessuno</translation>
    </message>
</context>
<context>
    <name>RemoteControl</name>
    <message>
        <source>Not protected: not connected (%1)</source>
        <translation>Non protetto: non connesso (%1)</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>S E T T I N G S</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>I M P O S T A Z I O N I</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Kill Switch</source>
        <translation>Kill Switch</translation>
    </message>
    <message>
        <source>Block traffic without VPN at start-up</source>
        <translation>Blocca il traffico senza VPN all&apos;avvio</translation>
    </message>
    <message>
        <source>From boot until you connect or disconnect. Needs an administrator&apos;s password</source>
        <translation>Dall&apos;avvio del sistema finché non ti connetti o ti disconnetti. Richiede la password di un amministratore</translation>
    </message>
    <message>
        <source>Allow local network</source>
        <translation>Consenti la rete locale</translation>
    </message>
    <message>
        <source>Printers and file shares stay reachable</source>
        <translation>Stampanti e condivisioni di file restano raggiungibili</translation>
    </message>
    <message>
        <source>MTU</source>
        <extracomment>The largest packet size through the tunnel (maximum transmission unit)</extracomment>
        <translation>MTU</translation>
    </message>
    <message>
        <source>Found from the network when empty; a fixed size for networks that need one</source>
        <translation>Se vuoto, viene rilevato dalla rete; una dimensione fissa per le reti che la richiedono</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Shown in the empty MTU field: the size is found automatically; a field 64 pixels wide</extracomment>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Connect when Corvanta starts</source>
        <translation>Connetti all&apos;avvio di Corvanta</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Notifiche</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Informativa sulla privacy</translation>
    </message>
    <message>
        <source>Terms &amp; Conditions</source>
        <translation>Termini e condizioni</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>System language</source>
        <extracomment>The first entry of the language choice: the language the desktop is set to</extracomment>
        <translation>Lingua di sistema</translation>
    </message>
</context>
<context>
    <name>SideMenu</name>
    <message>
        <source>Location</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>Località</translation>
    </message>
    <message>
        <source>Profile</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>Profilo</translation>
    </message>
    <message>
        <source>Setting</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>Opzioni</translation>
    </message>
    <message>
        <source>Get Help</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>Aiuto</translation>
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
        <translation>Avvio di %1 non riuscito</translation>
    </message>
</context>
<context>
    <name>WindowsAppBypass</name>
    <message>
        <source>Apps cannot bypass the VPN on Windows: this feature is not available here</source>
        <translation>Su Windows le app non possono aggirare la VPN: questa funzione non è disponibile qui</translation>
    </message>
</context>
<context>
    <name>corvanta::AuthController</name>
    <message>
        <source>Success</source>
        <translation>Operazione riuscita</translation>
    </message>
    <message>
        <source>Logged In Successfully</source>
        <translation>Accesso effettuato</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Errore!</translation>
    </message>
    <message>
        <source>Something Went Wrong! Invalid Credentials</source>
        <translation>Qualcosa è andato storto! Credenziali non valide</translation>
    </message>
    <message>
        <source>Cannot reach Corvanta</source>
        <translation>Impossibile raggiungere Corvanta</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation>Il server non ha risposto in tempo.</translation>
    </message>
    <message>
        <source>No network connection.</source>
        <translation>Nessuna connessione di rete.</translation>
    </message>
    <message>
        <source>The server refused the connection.</source>
        <translation>Il server ha rifiutato la connessione.</translation>
    </message>
    <message>
        <source>The server answered with an error (%1).</source>
        <translation>Il server ha risposto con un errore (%1).</translation>
    </message>
    <message>
        <source>The connection to the server failed.</source>
        <translation>La connessione al server non è riuscita.</translation>
    </message>
</context>
<context>
    <name>corvanta::BypassAppsSettings</name>
    <message>
        <source>%1 did not start</source>
        <translation>Avvio di %1 non riuscito</translation>
    </message>
</context>
<context>
    <name>corvanta::ConnectSequence</name>
    <message>
        <source>Please choose a location</source>
        <translation>Scegli una località</translation>
    </message>
    <message>
        <source>Authentication Failed!</source>
        <translation>Autenticazione non riuscita!</translation>
    </message>
    <message>
        <source>Go to profile, log out, and log back in to the app.</source>
        <translation>Vai al profilo, esci e accedi di nuovo all&apos;app.</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>The one button of a message dialog</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>Impossibile connettersi</translation>
    </message>
</context>
<context>
    <name>corvanta::ConnectionController</name>
    <message>
        <source>Connected</source>
        <translation>Connesso</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Connessione…</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <translation>Riconnessione…</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Bloccato</translation>
    </message>
    <message>
        <source>Disconnecting…</source>
        <translation>Disconnessione…</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Disconnesso</translation>
    </message>
    <message>
        <source>Not signed in</source>
        <translation>Accesso non effettuato</translation>
    </message>
    <message>
        <source>Connected for %1 (up %2, down %3)</source>
        <extracomment>The command line&apos;s status: %1 the session clock, %2 and %3 the bytes sent and received</extracomment>
        <translation>Connesso, durata %1 (inviati %2, ricevuti %3)</translation>
    </message>
    <message>
        <source>Connected to %1 for %2 (up %3, down %4)</source>
        <extracomment>The command line&apos;s status: %1 the place (&quot;United Kingdom, London&quot;), %2 the session clock, %3 and %4 the bytes sent and received</extracomment>
        <translation>Connesso a %1, durata %2 (inviati %3, ricevuti %4)</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Connessione in corso</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <translation>Connessione a %1</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Riconnessione in corso</translation>
    </message>
    <message>
        <source>Reconnecting to %1</source>
        <translation>Riconnessione a %1</translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation>Disconnessione in corso</translation>
    </message>
    <message>
        <source>Blocked: traffic is blocked until you reconnect or disconnect</source>
        <translation>Bloccato: il traffico è bloccato finché non ti riconnetti o ti disconnetti</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Connessione non riuscita</translation>
    </message>
    <message>
        <source>The server could not be reached.</source>
        <translation>Impossibile raggiungere il server.</translation>
    </message>
</context>
<context>
    <name>corvanta::ConnectionNotifications</name>
    <message>
        <source>Connected to %1</source>
        <extracomment>A desktop notification; %1 is the place and country (&quot;London, United Kingdom&quot;)</extracomment>
        <translation>Connesso a %1</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connesso</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Disconnesso</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Connessione persa</translation>
    </message>
    <message>
        <source>Connection lost — traffic is blocked</source>
        <translation>Connessione persa — il traffico è bloccato</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <translation>Riconnessione…</translation>
    </message>
</context>
<context>
    <name>corvanta::DbusTunnelControl</name>
    <message>
        <source>The tunnel service failed: %1: %2</source>
        <extracomment>%1 is the bus&apos;s error name, %2 its message, both in English</extracomment>
        <translation>Errore del servizio del tunnel: %1: %2</translation>
    </message>
    <message>
        <source>The Corvanta tunnel service is not running (%1). Reinstall the corvanta package, or see why with &quot;systemctl status corvanta-tunneld&quot;.</source>
        <extracomment>%1 is the system bus&apos;s reason, in English; keep the command in quotes as it is</extracomment>
        <translation>Il servizio del tunnel di Corvanta non è in esecuzione (%1). Reinstalla il pacchetto corvanta o scopri il motivo con «systemctl status corvanta-tunneld».</translation>
    </message>
    <message>
        <source>The Corvanta tunnel service does not answer (%1). Reinstall the corvanta package, or see why with &quot;systemctl status corvanta-tunneld&quot;.</source>
        <extracomment>%1 is the system bus&apos;s reason, in English; keep the command in quotes as it is</extracomment>
        <translation>Il servizio del tunnel di Corvanta non risponde (%1). Reinstalla il pacchetto corvanta o scopri il motivo con «systemctl status corvanta-tunneld».</translation>
    </message>
    <message>
        <source>You are not allowed to manage the VPN tunnel: %1</source>
        <extracomment>%1 is the reason given by polkit, in English</extracomment>
        <translation>Non hai l&apos;autorizzazione per gestire il tunnel VPN: %1</translation>
    </message>
    <message>
        <source>The tunnel service refused the request: %1</source>
        <extracomment>%1 is the tunnel service&apos;s reason, in English</extracomment>
        <translation>Il servizio del tunnel ha rifiutato la richiesta: %1</translation>
    </message>
</context>
<context>
    <name>corvanta::Diagnostics</name>
    <message>
        <source>Choose a file name to save to</source>
        <translation>Scegli un nome di file in cui salvare</translation>
    </message>
    <message>
        <source>Could not save %1: %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the system&apos;s reason.</extracomment>
        <translation>Impossibile salvare %1: %2</translation>
    </message>
</context>
<context>
    <name>corvanta::IpController</name>
    <message>
        <source>Error fetching IP</source>
        <extracomment>Shown in place of the public IP address when it could not be looked up</extracomment>
        <translation>Errore nel recupero dell&apos;IP</translation>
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
        <translation>Non raggiungibile</translation>
    </message>
</context>
<context>
    <name>corvanta::LocationsPageState</name>
    <message>
        <source>No location matches &quot;%1&quot;</source>
        <translation>Nessuna località corrisponde a «%1»</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>A location as &quot;country, place&quot;: &quot;Germany, Frankfurt&quot;</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Latency unknown: this system does not allow the client to ping</source>
        <translation>Latenza sconosciuta: questo sistema non consente al client di eseguire ping</translation>
    </message>
    <message>
        <source>Measuring…</source>
        <translation>Misurazione…</translation>
    </message>
    <message>
        <source>Latency unknown</source>
        <translation>Latenza sconosciuta</translation>
    </message>
</context>
<context>
    <name>corvanta::NetworkInfoController</name>
    <message>
        <source>Unknown</source>
        <translation>Sconosciuto</translation>
    </message>
</context>
<context>
    <name>corvanta::ProtectedStore</name>
    <message>
        <source>Keyring not opened</source>
        <translation>Portachiavi non aperto</translation>
    </message>
    <message>
        <source>Your sign-in is kept for this session only: the keyring was not opened</source>
        <translation>Il tuo accesso viene conservato solo per questa sessione: il portachiavi non è stato aperto</translation>
    </message>
</context>
<context>
    <name>corvanta::ProtectionCheck</name>
    <message>
        <source>Checking whether you are protected…</source>
        <translation>Verifica della protezione in corso…</translation>
    </message>
    <message>
        <source>the tunnel service tells nothing</source>
        <translation>il servizio del tunnel non fornisce informazioni</translation>
    </message>
    <message>
        <source>cannot be checked: %1</source>
        <extracomment>%1 says why the tunnel&apos;s state cannot be read.</extracomment>
        <translation>impossibile verificare: %1</translation>
    </message>
    <message>
        <source>the address echo service did not answer</source>
        <translation>il servizio di eco dell&apos;indirizzo non ha risposto</translation>
    </message>
    <message>
        <source>%1, but the address before connecting is not known</source>
        <extracomment>%1 is an IP address.</extracomment>
        <translation>%1, ma l&apos;indirizzo prima della connessione non è noto</translation>
    </message>
    <message>
        <source>still %1, the same as before connecting</source>
        <extracomment>%1 is an IP address.</extracomment>
        <translation>ancora %1, lo stesso di prima della connessione</translation>
    </message>
    <message>
        <source>%1, not %2 as before connecting</source>
        <extracomment>%1 and %2 are IP addresses.</extracomment>
        <translation>%1, non %2 come prima della connessione</translation>
    </message>
    <message>
        <source>the system&apos;s DNS is not handed to the tunnel&apos;s DNS server</source>
        <translation>il DNS di sistema non è affidato al server DNS del tunnel</translation>
    </message>
    <message>
        <source>there is no route to %1</source>
        <extracomment>%1 is the DNS server&apos;s IP address.</extracomment>
        <translation>nessun instradamento verso %1</translation>
    </message>
    <message>
        <source>questions to %1 leave through %2, outside the tunnel</source>
        <extracomment>%1 is the DNS server&apos;s IP address, %2 a network interface outside the tunnel.</extracomment>
        <translation>le richieste a %1 escono tramite %2, fuori dal tunnel</translation>
    </message>
    <message>
        <source>%1 did not answer through the tunnel</source>
        <extracomment>%1 is the DNS server&apos;s IP address.</extracomment>
        <translation>%1 non ha risposto attraverso il tunnel</translation>
    </message>
    <message>
        <source>answered by %1 through the tunnel, set through %2</source>
        <extracomment>%1 is the DNS server&apos;s IP address, %2 how the system reaches it (such as &quot;systemd-resolved&quot;).</extracomment>
        <translation>risposta da %1 attraverso il tunnel, impostato tramite %2</translation>
    </message>
    <message>
        <source>no route outside the tunnel</source>
        <translation>nessun instradamento fuori dal tunnel</translation>
    </message>
    <message>
        <source>routed through the tunnel</source>
        <translation>instradato attraverso il tunnel</translation>
    </message>
    <message>
        <source>routed outside the tunnel, through %1</source>
        <extracomment>%1 is a network interface of the machine.</extracomment>
        <translation>instradato fuori dal tunnel, tramite %1</translation>
    </message>
    <message>
        <source>off</source>
        <translation>disattivato</translation>
    </message>
    <message>
        <source>on, its rules are in place</source>
        <translation>attivato, le sue regole sono applicate</translation>
    </message>
    <message>
        <source>on, but its rules are not in place</source>
        <translation>attivato, ma le sue regole non sono applicate</translation>
    </message>
</context>
<context>
    <name>corvanta::ProtectionResult</name>
    <message>
        <source>Protected: traffic, DNS and IPv6 go through the VPN</source>
        <translation>Protetto: traffico, DNS e IPv6 passano attraverso la VPN</translation>
    </message>
    <message>
        <source>Not protected: %1</source>
        <extracomment>%1 lists what failed, such as &quot;DNS goes outside the VPN; IPv6 goes outside the VPN&quot;.</extracomment>
        <translation>Non protetto: %1</translation>
    </message>
</context>
<context>
    <name>corvanta::RemoteControl</name>
    <message>
        <source>Not signed in: sign in in the window first</source>
        <translation>Accesso non effettuato: accedi prima nella finestra</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A failure as the command line prints it: %1 its title, %2 its message</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Gave up after %1 seconds: %2</source>
        <extracomment>The command line&apos;s answer: %1 a number of seconds, %2 the connection&apos;s status</extracomment>
        <translation>Interrotto dopo %1 secondi: %2</translation>
    </message>
    <message>
        <source>The running client gave no answer</source>
        <translation>Il client in esecuzione non ha risposto</translation>
    </message>
</context>
<context>
    <name>corvanta::Tray</name>
    <message>
        <source>Connect</source>
        <translation>Connetti</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnetti</translation>
    </message>
    <message>
        <source>Show window</source>
        <translation>Mostra finestra</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Avvia all&apos;accesso</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>The tray icon&apos;s tooltip: %1 the product&apos;s name, %2 the connection&apos;s state</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Start outside the VPN</source>
        <translation>Avvia fuori dalla VPN</translation>
    </message>
</context>
<context>
    <name>corvanta::WindowsTunnelControl</name>
    <message>
        <source>Cannot create the folder for the tunnel configuration: %1</source>
        <translation>Impossibile creare la cartella per la configurazione del tunnel: %1</translation>
    </message>
    <message>
        <source>Cannot write the tunnel configuration: %1</source>
        <translation>Impossibile scrivere la configurazione del tunnel: %1</translation>
    </message>
    <message>
        <source>Cannot restrict the tunnel configuration to administrators: %1</source>
        <translation>Impossibile limitare agli amministratori l&apos;accesso alla configurazione del tunnel: %1</translation>
    </message>
    <message>
        <source>The WireGuard program %1 is neither beside the client, nor in Program Files\WireGuard, nor on PATH</source>
        <translation>Il programma WireGuard %1 non si trova né accanto al client, né in Program Files\WireGuard, né nel PATH</translation>
    </message>
    <message>
        <source>Cannot check whether the client may manage services: %1</source>
        <translation>Impossibile verificare se il client può gestire i servizi: %1</translation>
    </message>
    <message>
        <source>The client may not manage Windows services; run it as an administrator (%1: %2)</source>
        <translation>Il client non può gestire i servizi di Windows; eseguilo come amministratore (%1: %2)</translation>
    </message>
    <message>
        <source>The tunnel service could not be installed: %1</source>
        <translation>Impossibile installare il servizio del tunnel: %1</translation>
    </message>
    <message>
        <source>The tunnel service could not be removed: %1</source>
        <translation>Impossibile rimuovere il servizio del tunnel: %1</translation>
    </message>
</context>
</TS>
