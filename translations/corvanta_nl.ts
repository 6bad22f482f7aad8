<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL" sourcelanguage="en">
<context>
    <name>AppBar</name>
    <message>
        <source>Show page</source>
        <translation>Pagina tonen</translation>
    </message>
</context>
<context>
    <name>BypassAppsSection</name>
    <message>
        <source>Apps that bypass the VPN</source>
        <translation>Apps die de VPN omzeilen</translation>
    </message>
    <message>
        <source>Started from here or from the tray, they connect without the VPN, also while traffic is blocked</source>
        <translation>Als u ze hier of vanuit het systeemvak start, maken ze verbinding zonder de VPN, ook als het verkeer geblokkeerd is</translation>
    </message>
    <message>
        <source>No apps chosen</source>
        <translation>Geen apps gekozen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Start %1 outside the VPN</source>
        <translation>%1 buiten de VPN starten</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Verwijderen</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>%1 verwijderen</translation>
    </message>
    <message>
        <source>Add an app…</source>
        <translation>App toevoegen…</translation>
    </message>
    <message>
        <source>Add an app that bypasses the VPN</source>
        <translation>Een app toevoegen die de VPN omzeilt</translation>
    </message>
</context>
<context>
    <name>BypassingApps</name>
    <message numerus="yes">
        <source>%n apps bypass the VPN</source>
        <translation>
            <numerusform>%n app omzeilt de VPN</numerusform>
            <numerusform>%n apps omzeilen de VPN</numerusform>
        </translation>
    </message>
    <message>
        <source>Bypassing the VPN: %1 (pid %2)</source>
        <translation>Omzeilt de VPN: %1 (pid %2)</translation>
    </message>
    <message>
        <source>Apps cannot bypass the VPN on this system</source>
        <translation>Apps kunnen de VPN op dit systeem niet omzeilen</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1: sign in, choose a server location and connect.</source>
        <extracomment>The first line of --help; %1 is the product&apos;s name</extracomment>
        <translation>%1: log in, kies een serverlocatie en maak verbinding.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Deze hulp tonen en afsluiten.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>De versie tonen en afsluiten.</translation>
    </message>
    <message>
        <source>Start with the window minimised (as at login).</source>
        <translation>Starten met het venster geminimaliseerd (zoals bij het inloggen).</translation>
    </message>
    <message>
        <source>Print where the running client&apos;s connection stands and exit (3: no client runs).</source>
        <translation>De verbindingsstatus van de actieve client tonen en afsluiten (3: er draait geen client).</translation>
    </message>
    <message>
        <source>Connect the running client to its saved location (start it minimised if none runs) and wait until it is connected.</source>
        <translation>De actieve client verbinden met de opgeslagen locatie (geminimaliseerd starten als er geen draait) en wachten tot de verbinding tot stand is gebracht.</translation>
    </message>
    <message>
        <source>Disconnect the running client and wait until it is disconnected.</source>
        <translation>De verbinding van de actieve client verbreken en wachten tot deze verbroken is.</translation>
    </message>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for the options.</source>
        <extracomment>%1 is the program&apos;s name, %2 the option parser&apos;s complaint; keep &quot;--help&quot; as it is</extracomment>
        <translation>%1: %2
Probeer &apos;%1 --help&apos; voor de opties.</translation>
    </message>
    <message>
        <source>%1: unexpected argument &apos;%2&apos;
Try &apos;%1 --help&apos; for the options.</source>
        <extracomment>%1 is the program&apos;s name, %2 the argument; keep &quot;--help&quot; as it is</extracomment>
        <translation>%1: onverwacht argument &apos;%2&apos;
Probeer &apos;%1 --help&apos; voor de opties.</translation>
    </message>
    <message>
        <source>%1: --status, --connect and --disconnect go one at a time
Try &apos;%1 --help&apos; for the options.</source>
        <extracomment>%1 is the program&apos;s name; keep the options as they are</extracomment>
        <translation>%1: --status, --connect en --disconnect kunnen alleen afzonderlijk worden gebruikt
Probeer &apos;%1 --help&apos; voor de opties.</translation>
    </message>
    <message>
        <source>%1: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set); start it from a desktop session, or under xvfb-run</source>
        <extracomment>%1 is the program&apos;s name; keep DISPLAY, WAYLAND_DISPLAY and xvfb-run as they are</extracomment>
        <translation>%1: geen beeldscherm om het venster op te tonen (DISPLAY en WAYLAND_DISPLAY zijn niet ingesteld); start het programma vanuit een desktopsessie of met xvfb-run</translation>
    </message>
    <message>
        <source>%1: cannot open the display (%2); start it from a desktop session, or under xvfb-run</source>
        <extracomment>%1 is the program&apos;s name, %2 the window system&apos;s reason; keep xvfb-run as it is</extracomment>
        <translation>%1: kan het beeldscherm niet openen (%2); start het programma vanuit een desktopsessie of met xvfb-run</translation>
    </message>
    <message>
        <source>No Corvanta client is running</source>
        <translation>Er draait geen Corvanta-client</translation>
    </message>
    <message>
        <source>Cannot start the client</source>
        <translation>Kan de client niet starten</translation>
    </message>
    <message>
        <source>The client did not start in time</source>
        <translation>De client is niet op tijd gestart</translation>
    </message>
    <message>
        <source>Run the command given after -- outside the VPN: corvanta --exclude -- COMMAND [ARGS...]</source>
        <translation>De opdracht na -- buiten de VPN uitvoeren: corvanta --exclude -- OPDRACHT [ARGUMENTEN...]</translation>
    </message>
</context>
<context>
    <name>ConnectionHealth</name>
    <message>
        <source>Checking the connection</source>
        <translation>Verbinding wordt gecontroleerd</translation>
    </message>
    <message>
        <source>Checking</source>
        <translation>Controleren</translation>
    </message>
    <message>
        <source>Stable</source>
        <translation>Stabiel</translation>
    </message>
    <message>
        <source>Unstable</source>
        <translation>Instabiel</translation>
    </message>
    <message>
        <source>No signal</source>
        <translation>Geen signaal</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>The connection&apos;s health and why, as in &quot;Unstable: Packets are being lost (30 %)&quot;</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>No handshake with the server for %1 s</source>
        <translation>Al %1 s geen handshake met de server</translation>
    </message>
    <message>
        <source>No reply from the server for %1 s</source>
        <translation>Al %1 s geen antwoord van de server</translation>
    </message>
    <message>
        <source>Packets are being lost (%1 %)</source>
        <translation>Er gaan pakketten verloren (%1 %)</translation>
    </message>
    <message>
        <source>The server answers in %1 ms</source>
        <translation>De server antwoordt in %1 ms</translation>
    </message>
    <message>
        <source>Traffic is arriving</source>
        <translation>Er komt verkeer binnen</translation>
    </message>
</context>
<context>
    <name>ConnectionPanel</name>
    <message>
        <source>DISCONNECTED</source>
        <translation>NIET VERBONDEN</translation>
    </message>
    <message>
        <source>CONNECTED</source>
        <extracomment>The connection&apos;s status line, in capitals</extracomment>
        <translation>VERBONDEN</translation>
    </message>
    <message>
        <source>BLOCKED</source>
        <extracomment>The connection&apos;s status line: the kill switch holds all traffic</extracomment>
        <translation>GEBLOKKEERD</translation>
    </message>
    <message>
        <source>RECONNECTING</source>
        <translation>OPNIEUW VERBINDEN…</translation>
    </message>
    <message>
        <source>CONNECTING</source>
        <translation>VERBINDING MAKEN…</translation>
    </message>
    <message>
        <source>DISCONNECTING</source>
        <translation>VERBINDING VERBREKEN…</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Locatie</translation>
    </message>
    <message>
        <source>L O C A T I O N</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>L O C A T I E</translation>
    </message>
    <message>
        <source>No location selected</source>
        <translation>Geen locatie gekozen</translation>
    </message>
    <message>
        <source>Location: %1</source>
        <translation>Locatie: %1</translation>
    </message>
    <message>
        <source>Country: %1</source>
        <translation>Land: %1</translation>
    </message>
    <message>
        <source>No country</source>
        <translation>Geen land</translation>
    </message>
    <message>
        <source>Server: %1</source>
        <translation>Server: %1</translation>
    </message>
    <message>
        <source>No server</source>
        <translation>Geen server</translation>
    </message>
    <message>
        <source>Session time %1</source>
        <extracomment>Read by screen readers; %1 is the session clock</extracomment>
        <translation>Sessieduur %1</translation>
    </message>
    <message>
        <source>Public address %1</source>
        <extracomment>Read by screen readers; %1 is the public IP address</extracomment>
        <translation>Openbaar adres %1</translation>
    </message>
    <message>
        <source>Fetching...</source>
        <extracomment>Shown in place of the public IP address while it is looked up</extracomment>
        <translation>Ophalen...</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <translation>Status: %1</translation>
    </message>
    <message>
        <source>Traffic is blocked until you reconnect or disconnect</source>
        <translation>Het verkeer is geblokkeerd totdat u opnieuw verbinding maakt of de verbinding verbreekt</translation>
    </message>
    <message>
        <source>UP</source>
        <extracomment>Caption above the count of bytes sent, in capitals; about 10 letters at most</extracomment>
        <translation>VERZONDEN</translation>
    </message>
    <message>
        <source>Uploaded %1</source>
        <translation>Verzonden %1</translation>
    </message>
    <message>
        <source>DOWN</source>
        <extracomment>Caption above the count of bytes received, in capitals; about 10 letters at most</extracomment>
        <translation>ONTVANGEN</translation>
    </message>
    <message>
        <source>Downloaded %1</source>
        <translation>Ontvangen %1</translation>
    </message>
    <message>
        <source>DISCONNECT</source>
        <extracomment>The one big button, in capitals</extracomment>
        <translation>VERBREKEN</translation>
    </message>
    <message>
        <source>CONNECT</source>
        <translation>VERBINDEN</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>A link below the big button that ends a reconnect or lifts the kill switch&apos;s block</extracomment>
        <translation>Verbreken</translation>
    </message>
</context>
<context>
    <name>DbusAppBypass</name>
    <message>
        <source>The process is no longer running</source>
        <translation>Het proces draait niet meer</translation>
    </message>
    <message>
        <source>Cannot refer to the process %1: %2</source>
        <translation>Kan niet naar het proces %1 verwijzen: %2</translation>
    </message>
    <message>
        <source>There is no command to start</source>
        <translation>Er is geen opdracht om te starten</translation>
    </message>
    <message>
        <source>Cannot start %1: %2</source>
        <translation>Kan %1 niet starten: %2</translation>
    </message>
    <message>
        <source>Cannot start %1 outside the VPN: %2 cannot be run</source>
        <translation>Kan %1 niet buiten de VPN starten: %2 kan niet worden uitgevoerd</translation>
    </message>
    <message>
        <source>Cannot tell whether %1 started outside the VPN</source>
        <translation>Kan niet vaststellen of %1 buiten de VPN is gestart</translation>
    </message>
</context>
<context>
    <name>DiagnosticsDialog</name>
    <message>
        <source>Save diagnostics</source>
        <translation>Diagnose opslaan</translation>
    </message>
    <message>
        <source>This is everything the file holds. Passwords, tokens and keys are masked.</source>
        <translation>Dit is alles wat het bestand bevat. Wachtwoorden, tokens en sleutels zijn gemaskeerd.</translation>
    </message>
    <message>
        <source>Gathering…</source>
        <translation>Verzamelen…</translation>
    </message>
    <message>
        <source>Diagnostics text</source>
        <translation>Diagnosetekst</translation>
    </message>
    <message>
        <source>File to save to</source>
        <translation>Bestand om in op te slaan</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Opgeslagen in %1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
</context>
<context>
    <name>ExcludeLauncher</name>
    <message>
        <source>Cannot run %1: %2</source>
        <translation>Kan %1 niet uitvoeren: %2</translation>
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
        <translation>Opnieuw verbinden</translation>
    </message>
    <message>
        <source>Switch to the fastest in %1</source>
        <extracomment>%1 is a country: &quot;Switch to the fastest in Germany&quot;</extracomment>
        <translation>Naar de snelste in %1</translation>
    </message>
</context>
<context>
    <name>HelpPage</name>
    <message>
        <source>Have a question?</source>
        <translation>Heeft u een vraag?</translation>
    </message>
    <message>
        <source>We might have the answer in our wiqi</source>
        <extracomment>&quot;wiqi&quot; is how the product writes its wiki</extracomment>
        <translation>Misschien staat het antwoord in onze wiqi</translation>
    </message>
    <message>
        <source>Browse wiki</source>
        <translation>Wiki bekijken</translation>
    </message>
    <message>
        <source>Get help now</source>
        <translation>Nu hulp krijgen</translation>
    </message>
    <message>
        <source>Save diagnostics…</source>
        <translation>Diagnose opslaan…</translation>
    </message>
</context>
<context>
    <name>LocationListRow</name>
    <message numerus="yes">
        <source>expanded, %n location(s)</source>
        <extracomment>Read by screen readers for a country in the list; %n is its number of locations</extracomment>
        <translation>
            <numerusform>uitgevouwen, %n locatie</numerusform>
            <numerusform>uitgevouwen, %n locaties</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>collapsed, %n location(s)</source>
        <extracomment>Read by screen readers for a country in the list; %n is its number of locations</extracomment>
        <translation>
            <numerusform>ingevouwen, %n locatie</numerusform>
            <numerusform>ingevouwen, %n locaties</numerusform>
        </translation>
    </message>
    <message>
        <source>Favorite %1</source>
        <extracomment>Read by screen readers for the heart that makes a place a favourite; %1 is the place</extracomment>
        <translation>Favoriet %1</translation>
    </message>
</context>
<context>
    <name>LocationsPage</name>
    <message>
        <source>Loading locations</source>
        <translation>Locaties worden geladen</translation>
    </message>
    <message>
        <source>Search locations</source>
        <translation>Locaties zoeken</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favorieten</translation>
    </message>
    <message>
        <source>F A V O R I T E S</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>F A V O R I E T E N</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>Locaties</translation>
    </message>
    <message>
        <source>L O C A T I O N S</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>L O C A T I E S</translation>
    </message>
    <message>
        <source>Fastest location</source>
        <translation>Snelste locatie</translation>
    </message>
    <message>
        <source>F A S T E S T   L O C A T I O N</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>S N E L S T E   L O C A T I E</translation>
    </message>
    <message>
        <source>CONNECT</source>
        <translation>VERBINDEN</translation>
    </message>
    <message>
        <source>Connect to the fastest location</source>
        <translation>Verbinden met de snelste locatie</translation>
    </message>
</context>
<context>
    <name>LoginForm</name>
    <message>
        <source>Login</source>
        <extracomment>The button that signs in</extracomment>
        <translation>Inloggen</translation>
    </message>
    <message>
        <source>L O G I N</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>I N L O G G E N</translation>
    </message>
    <message>
        <source>Login Require! </source>
        <extracomment>Above the login form inside a page: signing in is needed to use it</extracomment>
        <translation>Inloggen vereist! </translation>
    </message>
    <message>
        <source>Login require</source>
        <translation>Inloggen vereist</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Wachtwoord</translation>
    </message>
    <message>
        <source>Signing in</source>
        <translation>Bezig met inloggen</translation>
    </message>
</context>
<context>
    <name>LogoutDialog</name>
    <message>
        <source>Confirm Logout</source>
        <translation>Uitloggen bevestigen</translation>
    </message>
    <message>
        <source>Are you sure you want to logout?</source>
        <translation>Weet u zeker dat u wilt uitloggen?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>A button in a 300-pixel dialog, beside &quot;Confirm&quot;</extracomment>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Confirm</source>
        <extracomment>A button in a 300-pixel dialog, beside &quot;Cancel&quot;: log out</extracomment>
        <translation>Uitloggen</translation>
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
        <translation>Laden…</translation>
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
        <translation>Selecteer een menu</translation>
    </message>
</context>
<context>
    <name>ProfilePage</name>
    <message>
        <source>P R O F I L E</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>P R O F I E L</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profiel</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Gebruikersnaam</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefoon</translation>
    </message>
    <message>
        <source>Plan</source>
        <extracomment>The subscription plan of the account</extracomment>
        <translation>Abonnement</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Uitloggen</translation>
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
        <translation>Even geduld</translation>
    </message>
</context>
<context>
    <name>ProtectionCheck</name>
    <message>
        <source>Public address</source>
        <translation>Openbaar adres</translation>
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
        <translation>DNS kon niet worden gecontroleerd</translation>
    </message>
    <message>
        <source>the kill switch could not be checked</source>
        <translation>de Kill Switch kon niet worden gecontroleerd</translation>
    </message>
    <message>
        <source>the address before connecting is not known</source>
        <translation>het adres van vóór het verbinden is onbekend</translation>
    </message>
    <message>
        <source>the public address did not change</source>
        <translation>het openbare adres is niet veranderd</translation>
    </message>
    <message>
        <source>DNS goes outside the VPN</source>
        <translation>DNS gaat buiten de VPN om</translation>
    </message>
    <message>
        <source>IPv6 goes outside the VPN</source>
        <translation>IPv6 gaat buiten de VPN om</translation>
    </message>
    <message>
        <source>the kill switch&apos;s rules are missing</source>
        <translation>de regels van de Kill Switch ontbreken</translation>
    </message>
    <message>
        <source>redirection by the firewall table</source>
        <translation>omleiding via de firewalltabel</translation>
    </message>
    <message>
        <source>none</source>
        <translation>geen</translation>
    </message>
</context>
<context>
    <name>RemoteControl</name>
    <message>
        <source>Not protected: not connected (%1)</source>
        <translation>Niet beschermd: niet verbonden (%1)</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>S E T T I N G S</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>I N S T E L L I N G E N</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>Kill Switch</source>
        <translation>Kill Switch</translation>
    </message>
    <message>
        <source>Block traffic without VPN at start-up</source>
        <translation>Verkeer zonder VPN blokkeren bij het opstarten</translation>
    </message>
    <message>
        <source>From boot until you connect or disconnect. Needs an administrator&apos;s password</source>
        <translation>Vanaf het opstarten totdat u verbinding maakt of de verbinding verbreekt. Vereist het wachtwoord van een beheerder</translation>
    </message>
    <message>
        <source>Allow local network</source>
        <translation>Lokaal netwerk toestaan</translation>
    </message>
    <message>
        <source>Printers and file shares stay reachable</source>
        <translation>Printers en gedeelde mappen blijven bereikbaar</translation>
    </message>
    <message>
        <source>MTU</source>
        <extracomment>The largest packet size through the tunnel (maximum transmission unit)</extracomment>
        <translation>MTU</translation>
    </message>
    <message>
        <source>Found from the network when empty; a fixed size for networks that need one</source>
        <translation>Indien leeg, bepaald op basis van het netwerk; een vaste grootte voor netwerken die er een nodig hebben</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Shown in the empty MTU field: the size is found automatically; a field 64 pixels wide</extracomment>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Connect when Corvanta starts</source>
        <translation>Verbinden wanneer Corvanta start</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Meldingen</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Privacybeleid</translation>
    </message>
    <message>
        <source>Terms &amp; Conditions</source>
        <translation>Algemene voorwaarden</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Taal</translation>
    </message>
    <message>
        <source>System language</source>
        <extracomment>The first entry of the language choice: the language the desktop is set to</extracomment>
        <translation>Systeemtaal</translation>
    </message>
</context>
<context>
    <name>SideMenu</name>
    <message>
        <source>Location</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>Locatie</translation>
    </message>
    <message>
        <source>Profile</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>Profiel</translation>
    </message>
    <message>
        <source>Setting</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>Opties</translation>
    </message>
    <message>
        <source>Get Help</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>Hulp</translation>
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
        <translation>%1 is niet gestart</translation>
    </message>
</context>
<context>
    <name>WindowsAppBypass</name>
    <message>
        <source>Apps cannot bypass the VPN on Windows: this feature is not available here</source>
        <translation>Apps kunnen de VPN op Windows niet omzeilen: deze functie is hier niet beschikbaar</translation>
    </message>
</context>
<context>
    <name>corvanta::AuthController</name>
    <message>
        <source>Success</source>
        <translation>Gelukt</translation>
    </message>
    <message>
        <source>Logged In Successfully</source>
        <translation>Succesvol ingelogd</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Mislukt!</translation>
    </message>
    <message>
        <source>Something Went Wrong! Invalid Credentials</source>
        <translation>Er is iets misgegaan! Ongeldige inloggegevens</translation>
    </message>
    <message>
        <source>Cannot reach Corvanta</source>
        <translation>Corvanta is niet bereikbaar</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation>De server heeft niet op tijd geantwoord.</translation>
    </message>
    <message>
        <source>No network connection.</source>
        <translation>Geen netwerkverbinding.</translation>
    </message>
    <message>
        <source>The server refused the connection.</source>
        <translation>De server heeft de verbinding geweigerd.</translation>
    </message>
    <message>
        <source>The server answered with an error (%1).</source>
        <translation>De server antwoordde met een fout (%1).</translation>
    </message>
    <message>
        <source>The connection to the server failed.</source>
        <translation>De verbinding met de server is mislukt.</translation>
    </message>
</context>
<context>
    <name>corvanta::BypassAppsSettings</name>
    <message>
        <source>%1 did not start</source>
        <translation>%1 is niet gestart</translation>
    </message>
</context>
<context>
    <name>corvanta::ConnectSequence</name>
    <message>
        <source>Please choose a location</source>
        <translation>Kies een locatie</translation>
    </message>
    <message>
        <source>Authentication Failed!</source>
        <translation>Authenticatie mislukt!</translation>
    </message>
    <message>
        <source>Go to profile, log out, and log back in to the app.</source>
        <translation>Ga naar het profiel, log uit en log daarna opnieuw in bij de app.</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>The one button of a message dialog</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>Kan geen verbinding maken</translation>
    </message>
</context>
<context>
    <name>corvanta::ConnectionController</name>
    <message>
        <source>Connected</source>
        <translation>Verbonden</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Verbinding maken…</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <translation>Opnieuw verbinden…</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Geblokkeerd</translation>
    </message>
    <message>
        <source>Disconnecting…</source>
        <translation>Verbinding verbreken…</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Niet verbonden</translation>
    </message>
    <message>
        <source>Not signed in</source>
        <translation>Niet ingelogd</translation>
    </message>
    <message>
        <source>Connected for %1 (up %2, down %3)</source>
        <extracomment>The command line&apos;s status: %1 the session clock, %2 and %3 the bytes sent and received</extracomment>
        <translation>Verbonden, duur %1 (verzonden %2, ontvangen %3)</translation>
    </message>
    <message>
        <source>Connected to %1 for %2 (up %3, down %4)</source>
        <extracomment>The command line&apos;s status: %1 the place (&quot;United Kingdom, London&quot;), %2 the session clock, %3 and %4 the bytes sent and received</extracomment>
        <translation>Verbonden met %1, duur %2 (verzonden %3, ontvangen %4)</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Verbinding maken</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <translation>Verbinding maken met %1</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Opnieuw verbinden</translation>
    </message>
    <message>
        <source>Reconnecting to %1</source>
        <translation>Opnieuw verbinden met %1</translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation>Verbinding verbreken</translation>
    </message>
    <message>
        <source>Blocked: traffic is blocked until you reconnect or disconnect</source>
        <translation>Geblokkeerd: het verkeer is geblokkeerd totdat u opnieuw verbinding maakt of de verbinding verbreekt</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Verbinding mislukt</translation>
    </message>
    <message>
        <source>The server could not be reached.</source>
        <translation>De server was niet bereikbaar.</translation>
    </message>
</context>
<context>
    <name>corvanta::ConnectionNotifications</name>
    <message>
        <source>Connected to %1</source>
        <extracomment>A desktop notification; %1 is the place and country (&quot;London, United Kingdom&quot;)</extracomment>
        <translation>Verbonden met %1</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbonden</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Verbinding verbroken</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Verbinding verloren</translation>
    </message>
    <message>
        <source>Connection lost — traffic is blocked</source>
        <translation>Verbinding verloren — verkeer is geblokkeerd</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <translation>Opnieuw verbinden…</translation>
    </message>
</context>
<context>
    <name>corvanta::DbusTunnelControl</name>
    <message>
        <source>The tunnel service failed: %1: %2</source>
        <extracomment>%1 is the bus&apos;s error name, %2 its message, both in English</extracomment>
        <translation>Fout in de tunnelservice: %1: %2</translation>
    </message>
    <message>
        <source>The Corvanta tunnel service is not running (%1). Reinstall the corvanta package, or see why with &quot;systemctl status corvanta-tunneld&quot;.</source>
        <extracomment>%1 is the system bus&apos;s reason, in English; keep the command in quotes as it is</extracomment>
        <translation>De Corvanta-tunnelservice draait niet (%1). Installeer het pakket corvanta opnieuw of bekijk de oorzaak met &quot;systemctl status corvanta-tunneld&quot;.</translation>
    </message>
    <message>
        <source>The Corvanta tunnel service does not answer (%1). Reinstall the corvanta package, or see why with &quot;systemctl status corvanta-tunneld&quot;.</source>
        <extracomment>%1 is the system bus&apos;s reason, in English; keep the command in quotes as it is</extracomment>
        <translation>De Corvanta-tunnelservice reageert niet (%1). Installeer het pakket corvanta opnieuw of bekijk de oorzaak met &quot;systemctl status corvanta-tunneld&quot;.</translation>
    </message>
    <message>
        <source>You are not allowed to manage the VPN tunnel: %1</source>
        <extracomment>%1 is the reason given by polkit, in English</extracomment>
        <translation>U mag de VPN-tunnel niet beheren: %1</translation>
    </message>
    <message>
        <source>The tunnel service refused the request: %1</source>
        <extracomment>%1 is the tunnel service&apos;s reason, in English</extracomment>
        <translation>De tunnelservice heeft het verzoek geweigerd: %1</translation>
    </message>
</context>
<context>
    <name>corvanta::Diagnostics</name>
    <message>
        <source>Choose a file name to save to</source>
        <translation>Kies een bestandsnaam om op te slaan</translation>
    </message>
    <message>
        <source>Could not save %1: %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the system&apos;s reason.</extracomment>
        <translation>Kan %1 niet opslaan: %2</translation>
    </message>
</context>
<context>
    <name>corvanta::IpController</name>
    <message>
        <source>Error fetching IP</source>
        <extracomment>Shown in place of the public IP address when it could not be looked up</extracomment>
        <translation>Fout bij ophalen van IP-adres</translation>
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
        <translation>Onbereikbaar</translation>
    </message>
</context>
<context>
    <name>corvanta::LocationsPageState</name>
    <message>
        <source>No location matches &quot;%1&quot;</source>
        <translation>Geen locatie komt overeen met &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>A location as &quot;country, place&quot;: &quot;Germany, Frankfurt&quot;</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Latency unknown: this system does not allow the client to ping</source>
        <translation>Latentie onbekend: dit systeem staat niet toe dat de client pingt</translation>
    </message>
    <message>
        <source>Measuring…</source>
        <translation>Meten…</translation>
    </message>
    <message>
        <source>Latency unknown</source>
        <translation>Latentie onbekend</translation>
    </message>
</context>
<context>
    <name>corvanta::NetworkInfoController</name>
    <message>
        <source>Unknown</source>
        <translation>Onbekend</translation>
    </message>
</context>
<context>
    <name>corvanta::ProtectedStore</name>
    <message>
        <source>Keyring not opened</source>
        <translation>Sleutelbos niet geopend</translation>
    </message>
    <message>
        <source>Your sign-in is kept for this session only: the keyring was not opened</source>
        <translation>Uw inloggegevens worden alleen voor deze sessie bewaard: de sleutelbos is niet geopend</translation>
    </message>
</context>
<context>
    <name>corvanta::ProtectionCheck</name>
    <message>
        <source>Checking whether you are protected…</source>
        <translation>Controleren of u beschermd bent…</translation>
    </message>
    <message>
        <source>the tunnel service tells nothing</source>
        <translation>de tunnelservice geeft geen informatie</translation>
    </message>
    <message>
        <source>cannot be checked: %1</source>
        <extracomment>%1 says why the tunnel&apos;s state cannot be read.</extracomment>
        <translation>kan niet worden gecontroleerd: %1</translation>
    </message>
    <message>
        <source>the address echo service did not answer</source>
        <translation>de adres-echoservice heeft niet geantwoord</translation>
    </message>
    <message>
        <source>%1, but the address before connecting is not known</source>
        <extracomment>%1 is an IP address.</extracomment>
        <translation>%1, maar het adres van vóór het verbinden is onbekend</translation>
    </message>
    <message>
        <source>still %1, the same as before connecting</source>
        <extracomment>%1 is an IP address.</extracomment>
        <translation>nog steeds %1, hetzelfde als vóór het verbinden</translation>
    </message>
    <message>
        <source>%1, not %2 as before connecting</source>
        <extracomment>%1 and %2 are IP addresses.</extracomment>
        <translation>%1, niet %2 zoals vóór het verbinden</translation>
    </message>
    <message>
        <source>the system&apos;s DNS is not handed to the tunnel&apos;s DNS server</source>
        <translation>de DNS van het systeem wordt niet doorgegeven aan de DNS-server van de tunnel</translation>
    </message>
    <message>
        <source>there is no route to %1</source>
        <extracomment>%1 is the DNS server&apos;s IP address.</extracomment>
        <translation>er is geen route naar %1</translation>
    </message>
    <message>
        <source>questions to %1 leave through %2, outside the tunnel</source>
        <extracomment>%1 is the DNS server&apos;s IP address, %2 a network interface outside the tunnel.</extracomment>
        <translation>verzoeken aan %1 gaan via %2, buiten de tunnel</translation>
    </message>
    <message>
        <source>%1 did not answer through the tunnel</source>
        <extracomment>%1 is the DNS server&apos;s IP address.</extracomment>
        <translation>%1 heeft niet geantwoord via de tunnel</translation>
    </message>
    <message>
        <source>answered by %1 through the tunnel, set through %2</source>
        <extracomment>%1 is the DNS server&apos;s IP address, %2 how the system reaches it (such as &quot;systemd-resolved&quot;).</extracomment>
        <translation>beantwoord door %1 via de tunnel, ingesteld via %2</translation>
    </message>
    <message>
        <source>no route outside the tunnel</source>
        <translation>geen route buiten de tunnel</translation>
    </message>
    <message>
        <source>routed through the tunnel</source>
        <translation>gerouteerd via de tunnel</translation>
    </message>
    <message>
        <source>routed outside the tunnel, through %1</source>
        <extracomment>%1 is a network interface of the machine.</extracomment>
        <translation>gerouteerd buiten de tunnel, via %1</translation>
    </message>
    <message>
        <source>off</source>
        <translation>uit</translation>
    </message>
    <message>
        <source>on, its rules are in place</source>
        <translation>aan, de regels zijn actief</translation>
    </message>
    <message>
        <source>on, but its rules are not in place</source>
        <translation>aan, maar de regels zijn niet actief</translation>
    </message>
</context>
<context>
    <name>corvanta::ProtectionResult</name>
    <message>
        <source>Protected: traffic, DNS and IPv6 go through the VPN</source>
        <translation>Beschermd: verkeer, DNS en IPv6 gaan via de VPN</translation>
    </message>
    <message>
        <source>Not protected: %1</source>
        <extracomment>%1 lists what failed, such as &quot;DNS goes outside the VPN; IPv6 goes outside the VPN&quot;.</extracomment>
        <translation>Niet beschermd: %1</translation>
    </message>
</context>
<context>
    <name>corvanta::RemoteControl</name>
    <message>
        <source>Not signed in: sign in in the window first</source>
        <translation>Niet ingelogd: log eerst in via het venster</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A failure as the command line prints it: %1 its title, %2 its message</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Gave up after %1 seconds: %2</source>
        <extracomment>The command line&apos;s answer: %1 a number of seconds, %2 the connection&apos;s status</extracomment>
        <translation>Na %1 seconden opgegeven: %2</translation>
    </message>
    <message>
        <source>The running client gave no answer</source>
        <translation>De actieve client gaf geen antwoord</translation>
    </message>
</context>
<context>
    <name>corvanta::Tray</name>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Verbinding verbreken</translation>
    </message>
    <message>
        <source>Show window</source>
        <translation>Venster tonen</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Starten bij inloggen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>The tray icon&apos;s tooltip: %1 the product&apos;s name, %2 the connection&apos;s state</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Start outside the VPN</source>
        <translation>Buiten de VPN starten</translation>
    </message>
</context>
<context>
    <name>corvanta::WindowsTunnelControl</name>
    <message>
        <source>Cannot create the folder for the tunnel configuration: %1</source>
        <translation>Kan de map voor de tunnelconfiguratie niet aanmaken: %1</translation>
    </message>
    <message>
        <source>Cannot write the tunnel configuration: %1</source>
        <translation>Kan de tunnelconfiguratie niet schrijven: %1</translation>
    </message>
    <message>
        <source>Cannot restrict the tunnel configuration to administrators: %1</source>
        <translation>Kan de tunnelconfiguratie niet tot beheerders beperken: %1</translation>
    </message>
    <message>
        <source>The WireGuard program %1 is neither beside the client, nor in Program Files\WireGuard, nor on PATH</source>
        <translation>Het WireGuard-programma %1 staat niet naast de client, niet in Program Files\WireGuard en niet in het PATH</translation>
    </message>
    <message>
        <source>Cannot check whether the client may manage services: %1</source>
        <translation>Kan niet controleren of de client services mag beheren: %1</translation>
    </message>
    <message>
        <source>The client may not manage Windows services; run it as an administrator (%1: %2)</source>
        <translation>De client mag geen Windows-services beheren; voer hem uit als beheerder (%1: %2)</translation>
    </message>
    <message>
        <source>The tunnel service could not be installed: %1</source>
        <translation>De tunnelservice kon niet worden geïnstalleerd: %1</translation>
    </message>
    <message>
        <source>The tunnel service could not be removed: %1</source>
        <translation>De tunnelservice kon niet worden verwijderd: %1</translation>
    </message>
</context>
</TS>
