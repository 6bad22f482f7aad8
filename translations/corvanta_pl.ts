<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL" sourcelanguage="en">
<context>
    <name>AppBar</name>
    <message>
        <source>Show page</source>
        <translation>Pokaż strony</translation>
    </message>
</context>
<context>
    <name>BypassAppsSection</name>
    <message>
        <source>Apps that bypass the VPN</source>
        <translation>Aplikacje omijające VPN</translation>
    </message>
    <message>
        <source>Started from here or from the tray, they connect without the VPN, also while traffic is blocked</source>
        <translation>Uruchomione stąd lub z zasobnika łączą się bez VPN, także gdy ruch jest zablokowany</translation>
    </message>
    <message>
        <source>No apps chosen</source>
        <translation>Nie wybrano aplikacji</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Uruchom</translation>
    </message>
    <message>
        <source>Start %1 outside the VPN</source>
        <translation>Uruchom %1 poza VPN</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>Usuń %1</translation>
    </message>
    <message>
        <source>Add an app…</source>
        <translation>Dodaj aplikację…</translation>
    </message>
    <message>
        <source>Add an app that bypasses the VPN</source>
        <translation>Dodaj aplikację omijającą VPN</translation>
    </message>
</context>
<context>
    <name>BypassingApps</name>
    <message numerus="yes">
        <source>%n apps bypass the VPN</source>
        <translation>
            <numerusform>%n aplikacja omija VPN</numerusform>
            <numerusform>%n aplikacje omijają VPN</numerusform>
            <numerusform>%n aplikacji omija VPN</numerusform>
        </translation>
    </message>
    <message>
        <source>Bypassing the VPN: %1 (pid %2)</source>
        <translation>Omija VPN: %1 (pid %2)</translation>
    </message>
    <message>
        <source>Apps cannot bypass the VPN on this system</source>
        <translation>Aplikacje nie mogą omijać VPN w tym systemie</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1: sign in, choose a server location and connect.</source>
        <extracomment>The first line of --help; %1 is the product&apos;s name</extracomment>
        <translation>%1: zaloguj się, wybierz lokalizację serwera i połącz się.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Wyświetl tę pomoc i zakończ.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Wyświetl wersję i zakończ.</translation>
    </message>
    <message>
        <source>Start with the window minimised (as at login).</source>
        <translation>Uruchom ze zminimalizowanym oknem (jak przy logowaniu).</translation>
    </message>
    <message>
        <source>Print where the running client&apos;s connection stands and exit (3: no client runs).</source>
        <translation>Wypisz stan połączenia działającego klienta i zakończ (3: klient nie działa).</translation>
    </message>
    <message>
        <source>Connect the running client to its saved location (start it minimised if none runs) and wait until it is connected.</source>
        <translation>Połącz działającego klienta z zapisaną lokalizacją (jeśli nie działa, uruchom go zminimalizowanego) i zaczekaj na połączenie.</translation>
    </message>
    <message>
        <source>Disconnect the running client and wait until it is disconnected.</source>
        <translation>Rozłącz działającego klienta i zaczekaj na rozłączenie.</translation>
    </message>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for the options.</source>
        <extracomment>%1 is the program&apos;s name, %2 the option parser&apos;s complaint; keep &quot;--help&quot; as it is</extracomment>
        <translation>%1: %2
Użyj „%1 --help”, aby zobaczyć opcje.</translation>
    </message>
    <message>
        <source>%1: unexpected argument &apos;%2&apos;
Try &apos;%1 --help&apos; for the options.</source>
        <extracomment>%1 is the program&apos;s name, %2 the argument; keep &quot;--help&quot; as it is</extracomment>
        <translation>%1: nieoczekiwany argument „%2”
Użyj „%1 --help”, aby zobaczyć opcje.</translation>
    </message>
    <message>
        <source>%1: --status, --connect and --disconnect go one at a time
Try &apos;%1 --help&apos; for the options.</source>
        <extracomment>%1 is the program&apos;s name; keep the options as they are</extracomment>
        <translation>%1: opcji --status, --connect i --disconnect można używać tylko pojedynczo
Użyj „%1 --help”, aby zobaczyć opcje.</translation>
    </message>
    <message>
        <source>%1: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set); start it from a desktop session, or under xvfb-run</source>
        <extracomment>%1 is the program&apos;s name; keep DISPLAY, WAYLAND_DISPLAY and xvfb-run as they are</extracomment>
        <translation>%1: brak ekranu do wyświetlenia okna (nie ustawiono DISPLAY ani WAYLAND_DISPLAY); uruchom program z sesji pulpitu lub przez xvfb-run</translation>
    </message>
    <message>
        <source>%1: cannot open the display (%2); start it from a desktop session, or under xvfb-run</source>
        <extracomment>%1 is the program&apos;s name, %2 the window system&apos;s reason; keep xvfb-run as it is</extracomment>
        <translation>%1: nie można otworzyć ekranu (%2); uruchom program z sesji pulpitu lub przez xvfb-run</translation>
    </message>
    <message>
        <source>No Corvanta client is running</source>
        <translation>Żaden klient Corvanta nie działa</translation>
    </message>
    <message>
        <source>Cannot start the client</source>
        <translation>Nie można uruchomić klienta</translation>
    </message>
    <message>
        <source>The client did not start in time</source>
        <translation>Klient nie uruchomił się na czas</translation>
    </message>
    <message>
        <source>Run the command given after -- outside the VPN: corvanta --exclude -- COMMAND [ARGS...]</source>
        <translation>Uruchom polecenie podane po -- poza VPN: corvanta --exclude -- POLECENIE [ARGUMENTY...]</translation>
    </message>
</context>
<context>
    <name>ConnectionHealth</name>
    <message>
        <source>Checking the connection</source>
        <translation>Sprawdzanie połączenia</translation>
    </message>
    <message>
        <source>Checking</source>
        <translation>Sprawdzanie</translation>
    </message>
    <message>
        <source>Stable</source>
        <translation>Stabilne</translation>
    </message>
    <message>
        <source>Unstable</source>
        <translation>Niestabilne</translation>
    </message>
    <message>
        <source>No signal</source>
        <translation>Brak sygnału</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>The connection&apos;s health and why, as in &quot;Unstable: Packets are being lost (30 %)&quot;</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>No handshake with the server for %1 s</source>
        <translation>Brak handshake’u z serwerem od %1 s</translation>
    </message>
    <message>
        <source>No reply from the server for %1 s</source>
        <translation>Brak odpowiedzi serwera od %1 s</translation>
    </message>
    <message>
        <source>Packets are being lost (%1 %)</source>
        <translation>Pakiety są tracone (%1 %)</translation>
    </message>
    <message>
        <source>The server answers in %1 ms</source>
        <translation>Serwer odpowiada w %1 ms</translation>
    </message>
    <message>
        <source>Traffic is arriving</source>
        <translation>Ruch dociera</translation>
    </message>
</context>
<context>
    <name>ConnectionPanel</name>
    <message>
        <source>DISCONNECTED</source>
        <translation>ROZŁĄCZONO</translation>
    </message>
    <message>
        <source>CONNECTED</source>
        <extracomment>The connection&apos;s status line, in capitals</extracomment>
        <translation>POŁĄCZONO</translation>
    </message>
    <message>
        <source>BLOCKED</source>
        <extracomment>The connection&apos;s status line: the kill switch holds all traffic</extracomment>
        <translation>ZABLOKOWANO</translation>
    </message>
    <message>
        <source>RECONNECTING</source>
        <translation>PONOWNE ŁĄCZENIE</translation>
    </message>
    <message>
        <source>CONNECTING</source>
        <translation>ŁĄCZENIE</translation>
    </message>
    <message>
        <source>DISCONNECTING</source>
        <translation>ROZŁĄCZANIE</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Lokalizacja</translation>
    </message>
    <message>
        <source>L O C A T I O N</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>L O K A L I Z A C J A</translation>
    </message>
    <message>
        <source>No location selected</source>
        <translation>Nie wybrano lokalizacji</translation>
    </message>
    <message>
        <source>Location: %1</source>
        <translation>Lokalizacja: %1</translation>
    </message>
    <message>
        <source>Country: %1</source>
        <translation>Kraj: %1</translation>
    </message>
    <message>
        <source>No country</source>
        <translation>Brak kraju</translation>
    </message>
    <message>
        <source>Server: %1</source>
        <translation>Serwer: %1</translation>
    </message>
    <message>
        <source>No server</source>
        <translation>Brak serwera</translation>
    </message>
    <message>
        <source>Session time %1</source>
        <extracomment>Read by screen readers; %1 is the session clock</extracomment>
        <translation>Czas sesji %1</translation>
    </message>
    <message>
        <source>Public address %1</source>
        <extracomment>Read by screen readers; %1 is the public IP address</extracomment>
        <translation>Adres publiczny %1</translation>
    </message>
    <message>
        <source>Fetching...</source>
        <extracomment>Shown in place of the public IP address while it is looked up</extracomment>
        <translation>Pobieranie...</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <translation>Stan: %1</translation>
    </message>
    <message>
        <source>Traffic is blocked until you reconnect or disconnect</source>
        <translation>Ruch jest zablokowany, dopóki nie połączysz się ponownie lub nie rozłączysz</translation>
    </message>
    <message>
        <source>UP</source>
        <extracomment>Caption above the count of bytes sent, in capitals; about 10 letters at most</extracomment>
        <translation>WYSŁANO</translation>
    </message>
    <message>
        <source>Uploaded %1</source>
        <translation>Wysłano %1</translation>
    </message>
    <message>
        <source>DOWN</source>
        <extracomment>Caption above the count of bytes received, in capitals; about 10 letters at most</extracomment>
        <translation>POBRANO</translation>
    </message>
    <message>
        <source>Downloaded %1</source>
        <translation>Pobrano %1</translation>
    </message>
    <message>
        <source>DISCONNECT</source>
        <extracomment>The one big button, in capitals</extracomment>
        <translation>ROZŁĄCZ</translation>
    </message>
    <message>
        <source>CONNECT</source>
        <translation>POŁĄCZ</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>A link below the big button that ends a reconnect or lifts the kill switch&apos;s block</extracomment>
        <translation>Rozłącz</translation>
    </message>
</context>
<context>
    <name>DbusAppBypass</name>
    <message>
        <source>The process is no longer running</source>
        <translation>Proces już nie działa</translation>
    </message>
    <message>
        <source>Cannot refer to the process %1: %2</source>
        <translation>Nie można odwołać się do procesu %1: %2</translation>
    </message>
    <message>
        <source>There is no command to start</source>
        <translation>Brak polecenia do uruchomienia</translation>
    </message>
    <message>
        <source>Cannot start %1: %2</source>
        <translation>Nie można uruchomić %1: %2</translation>
    </message>
    <message>
        <source>Cannot start %1 outside the VPN: %2 cannot be run</source>
        <translation>Nie można uruchomić %1 poza VPN: nie można wykonać %2</translation>
    </message>
    <message>
        <source>Cannot tell whether %1 started outside the VPN</source>
        <translation>Nie można ustalić, czy %1 uruchomiono poza VPN</translation>
    </message>
</context>
<context>
    <name>DiagnosticsDialog</name>
    <message>
        <source>Save diagnostics</source>
        <translation>Zapisz diagnostykę</translation>
    </message>
    <message>
        <source>This is everything the file holds. Passwords, tokens and keys are masked.</source>
        <translation>To wszystko, co zawiera plik. Hasła, tokeny i klucze są zamaskowane.</translation>
    </message>
    <message>
        <source>Gathering…</source>
        <translation>Zbieranie…</translation>
    </message>
    <message>
        <source>Diagnostics text</source>
        <translation>Tekst diagnostyki</translation>
    </message>
    <message>
        <source>File to save to</source>
        <translation>Plik do zapisu</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Zapisano w %1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
</context>
<context>
    <name>ExcludeLauncher</name>
    <message>
        <source>Cannot run %1: %2</source>
        <translation>Nie można uruchomić %1: %2</translation>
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
        <translation>Połącz ponownie</translation>
    </message>
    <message>
        <source>Switch to the fastest in %1</source>
        <extracomment>%1 is a country: &quot;Switch to the fastest in Germany&quot;</extracomment>
        <translation>Przełącz na najszybszą (%1)</translation>
    </message>
</context>
<context>
    <name>HelpPage</name>
    <message>
        <source>Have a question?</source>
        <translation>Masz pytanie?</translation>
    </message>
    <message>
        <source>We might have the answer in our wiqi</source>
        <extracomment>&quot;wiqi&quot; is how the product writes its wiki</extracomment>
        <translation>Odpowiedź może być w naszej wiqi</translation>
    </message>
    <message>
        <source>Browse wiki</source>
        <translation>Przeglądaj wiki</translation>
    </message>
    <message>
        <source>Get help now</source>
        <translation>Uzyskaj pomoc</translation>
    </message>
    <message>
        <source>Save diagnostics…</source>
        <translation>Zapisz diagnostykę…</translation>
    </message>
</context>
<context>
    <name>LocationListRow</name>
    <message numerus="yes">
        <source>expanded, %n location(s)</source>
        <extracomment>Read by screen readers for a country in the list; %n is its number of locations</extracomment>
        <translation>
            <numerusform>rozwinięte, %n lokalizacja</numerusform>
            <numerusform>rozwinięte, %n lokalizacje</numerusform>
            <numerusform>rozwinięte, %n lokalizacji</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>collapsed, %n location(s)</source>
        <extracomment>Read by screen readers for a country in the list; %n is its number of locations</extracomment>
        <translation>
            <numerusform>zwinięte, %n lokalizacja</numerusform>
            <numerusform>zwinięte, %n lokalizacje</numerusform>
            <numerusform>zwinięte, %n lokalizacji</numerusform>
        </translation>
    </message>
    <message>
        <source>Favorite %1</source>
        <extracomment>Read by screen readers for the heart that makes a place a favourite; %1 is the place</extracomment>
        <translation>Ulubione: %1</translation>
    </message>
</context>
<context>
    <name>LocationsPage</name>
    <message>
        <source>Loading locations</source>
        <translation>Wczytywanie lokalizacji</translation>
    </message>
    <message>
        <source>Search locations</source>
        <translation>Szukaj lokalizacji</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Ulubione</translation>
    </message>
    <message>
        <source>F A V O R I T E S</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>U L U B I O N E</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>Lokalizacje</translation>
    </message>
    <message>
        <source>L O C A T I O N S</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>L O K A L I Z A C J E</translation>
    </message>
    <message>
        <source>Fastest location</source>
        <translation>Najszybsza lokalizacja</translation>
    </message>
    <message>
        <source>F A S T E S T   L O C A T I O N</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>N A J S Z Y B S Z A   L O K A L I Z A C J A</translation>
    </message>
    <message>
        <source>CONNECT</source>
        <translation>POŁĄCZ</translation>
    </message>
    <message>
        <source>Connect to the fastest location</source>
        <translation>Połącz z najszybszą lokalizacją</translation>
    </message>
</context>
<context>
    <name>LoginForm</name>
    <message>
        <source>Login</source>
        <extracomment>The button that signs in</extracomment>
        <translation>Zaloguj</translation>
    </message>
    <message>
        <source>L O G I N</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>L O G O W A N I E</translation>
    </message>
    <message>
        <source>Login Require! </source>
        <extracomment>Above the login form inside a page: signing in is needed to use it</extracomment>
        <translation>Wymagane logowanie!</translation>
    </message>
    <message>
        <source>Login require</source>
        <translation>Wymagane logowanie</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Hasło</translation>
    </message>
    <message>
        <source>Signing in</source>
        <translation>Logowanie</translation>
    </message>
</context>
<context>
    <name>LogoutDialog</name>
    <message>
        <source>Confirm Logout</source>
        <translation>Potwierdź wylogowanie</translation>
    </message>
    <message>
        <source>Are you sure you want to logout?</source>
        <translation>Czy na pewno chcesz się wylogować?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>A button in a 300-pixel dialog, beside &quot;Confirm&quot;</extracomment>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Confirm</source>
        <extracomment>A button in a 300-pixel dialog, beside &quot;Cancel&quot;: log out</extracomment>
        <translation>Wyloguj</translation>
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
        <translation>Wczytywanie…</translation>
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
        <translation>Wybierz pozycję z menu</translation>
    </message>
</context>
<context>
    <name>ProfilePage</name>
    <message>
        <source>P R O F I L E</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>P R O F I L</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nazwa użytkownika</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Plan</source>
        <extracomment>The subscription plan of the account</extracomment>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Wyloguj</translation>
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
        <translation>Proszę czekać</translation>
    </message>
</context>
<context>
    <name>ProtectionCheck</name>
    <message>
        <source>Public address</source>
        <translation>Adres publiczny</translation>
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
        <translation>nie udało się sprawdzić DNS</translation>
    </message>
    <message>
        <source>the kill switch could not be checked</source>
        <translation>nie udało się sprawdzić Kill Switch</translation>
    </message>
    <message>
        <source>the address before connecting is not known</source>
        <translation>adres sprzed połączenia jest nieznany</translation>
    </message>
    <message>
        <source>the public address did not change</source>
        <translation>adres publiczny się nie zmienił</translation>
    </message>
    <message>
        <source>DNS goes outside the VPN</source>
        <translation>ruch DNS wychodzi poza VPN</translation>
    </message>
    <message>
        <source>IPv6 goes outside the VPN</source>
        <translation>ruch IPv6 wychodzi poza VPN</translation>
    </message>
    <message>
        <source>the kill switch&apos;s rules are missing</source>
        <translation>brak reguł Kill Switch</translation>
    </message>
    <message>
        <source>redirection by the firewall table</source>
        <translation>przekierowanie przez tablicę zapory</translation>
    </message>
    <message>
        <source>none</source>
        <translation>brak</translation>
    </message>
</context>
<context>
    <name>RemoteControl</name>
    <message>
        <source>Not protected: not connected (%1)</source>
        <translation>Brak ochrony: brak połączenia (%1)</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>S E T T I N G S</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>U S T A W I E N I A</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>Kill Switch</source>
        <translation>Kill Switch</translation>
    </message>
    <message>
        <source>Block traffic without VPN at start-up</source>
        <translation>Blokuj ruch bez VPN przy uruchamianiu</translation>
    </message>
    <message>
        <source>From boot until you connect or disconnect. Needs an administrator&apos;s password</source>
        <translation>Od rozruchu do połączenia lub rozłączenia. Wymaga hasła administratora</translation>
    </message>
    <message>
        <source>Allow local network</source>
        <translation>Zezwalaj na sieć lokalną</translation>
    </message>
    <message>
        <source>Printers and file shares stay reachable</source>
        <translation>Drukarki i udziały plików pozostają dostępne</translation>
    </message>
    <message>
        <source>MTU</source>
        <extracomment>The largest packet size through the tunnel (maximum transmission unit)</extracomment>
        <translation>MTU</translation>
    </message>
    <message>
        <source>Found from the network when empty; a fixed size for networks that need one</source>
        <translation>Gdy puste, ustalane na podstawie sieci; stały rozmiar dla sieci, które go wymagają</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Shown in the empty MTU field: the size is found automatically; a field 64 pixels wide</extracomment>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Connect when Corvanta starts</source>
        <translation>Łącz przy uruchomieniu Corvanta</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Powiadomienia</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Polityka prywatności</translation>
    </message>
    <message>
        <source>Terms &amp; Conditions</source>
        <translation>Regulamin</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Język</translation>
    </message>
    <message>
        <source>System language</source>
        <extracomment>The first entry of the language choice: the language the desktop is set to</extracomment>
        <translation>Język systemu</translation>
    </message>
</context>
<context>
    <name>SideMenu</name>
    <message>
        <source>Location</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>Lokalizacja</translation>
    </message>
    <message>
        <source>Profile</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Setting</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>Get Help</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>Pomoc</translation>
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
        <translation>Nie udało się uruchomić %1</translation>
    </message>
</context>
<context>
    <name>WindowsAppBypass</name>
    <message>
        <source>Apps cannot bypass the VPN on Windows: this feature is not available here</source>
        <translation>Aplikacje nie mogą omijać VPN w systemie Windows: ta funkcja nie jest tu dostępna</translation>
    </message>
</context>
<context>
    <name>corvanta::AuthController</name>
    <message>
        <source>Success</source>
        <translation>Sukces</translation>
    </message>
    <message>
        <source>Logged In Successfully</source>
        <translation>Zalogowano pomyślnie</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Niepowodzenie!</translation>
    </message>
    <message>
        <source>Something Went Wrong! Invalid Credentials</source>
        <translation>Coś poszło nie tak! Nieprawidłowe dane logowania</translation>
    </message>
    <message>
        <source>Cannot reach Corvanta</source>
        <translation>Nie można połączyć się z Corvanta</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation>Serwer nie odpowiedział na czas.</translation>
    </message>
    <message>
        <source>No network connection.</source>
        <translation>Brak połączenia z siecią.</translation>
    </message>
    <message>
        <source>The server refused the connection.</source>
        <translation>Serwer odrzucił połączenie.</translation>
    </message>
    <message>
        <source>The server answered with an error (%1).</source>
        <translation>Serwer zwrócił błąd (%1).</translation>
    </message>
    <message>
        <source>The connection to the server failed.</source>
        <translation>Połączenie z serwerem nie powiodło się.</translation>
    </message>
</context>
<context>
    <name>corvanta::BypassAppsSettings</name>
    <message>
        <source>%1 did not start</source>
        <translation>Nie udało się uruchomić %1</translation>
    </message>
</context>
<context>
    <name>corvanta::ConnectSequence</name>
    <message>
        <source>Please choose a location</source>
        <translation>Wybierz lokalizację</translation>
    </message>
    <message>
        <source>Authentication Failed!</source>
        <translation>Uwierzytelnianie nie powiodło się!</translation>
    </message>
    <message>
        <source>Go to profile, log out, and log back in to the app.</source>
        <translation>Przejdź do profilu, wyloguj się i zaloguj ponownie w aplikacji.</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>The one button of a message dialog</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>Nie udało się połączyć</translation>
    </message>
</context>
<context>
    <name>corvanta::ConnectionController</name>
    <message>
        <source>Connected</source>
        <translation>Połączono</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Łączenie…</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <translation>Ponowne łączenie…</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Zablokowano</translation>
    </message>
    <message>
        <source>Disconnecting…</source>
        <translation>Rozłączanie…</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Rozłączono</translation>
    </message>
    <message>
        <source>Not signed in</source>
        <translation>Nie zalogowano</translation>
    </message>
    <message>
        <source>Connected for %1 (up %2, down %3)</source>
        <extracomment>The command line&apos;s status: %1 the session clock, %2 and %3 the bytes sent and received</extracomment>
        <translation>Połączono, czas %1 (wysłano %2, pobrano %3)</translation>
    </message>
    <message>
        <source>Connected to %1 for %2 (up %3, down %4)</source>
        <extracomment>The command line&apos;s status: %1 the place (&quot;United Kingdom, London&quot;), %2 the session clock, %3 and %4 the bytes sent and received</extracomment>
        <translation>Połączono z %1, czas %2 (wysłano %3, pobrano %4)</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Łączenie</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <translation>Łączenie z %1</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Ponowne łączenie</translation>
    </message>
    <message>
        <source>Reconnecting to %1</source>
        <translation>Ponowne łączenie z %1</translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation>Rozłączanie</translation>
    </message>
    <message>
        <source>Blocked: traffic is blocked until you reconnect or disconnect</source>
        <translation>Zablokowano: ruch jest zablokowany, dopóki nie połączysz się ponownie lub nie rozłączysz</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Połączenie nie powiodło się</translation>
    </message>
    <message>
        <source>The server could not be reached.</source>
        <translation>Nie można połączyć się z serwerem.</translation>
    </message>
</context>
<context>
    <name>corvanta::ConnectionNotifications</name>
    <message>
        <source>Connected to %1</source>
        <extracomment>A desktop notification; %1 is the place and country (&quot;London, United Kingdom&quot;)</extracomment>
        <translation>Połączono z %1</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Połączono</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Rozłączono</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Utracono połączenie</translation>
    </message>
    <message>
        <source>Connection lost — traffic is blocked</source>
        <translation>Utracono połączenie — ruch jest zablokowany</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <translation>Ponowne łączenie…</translation>
    </message>
</context>
<context>
    <name>corvanta::DbusTunnelControl</name>
    <message>
        <source>The tunnel service failed: %1: %2</source>
        <extracomment>%1 is the bus&apos;s error name, %2 its message, both in English</extracomment>
        <translation>Błąd usługi tunelu: %1: %2</translation>
    </message>
    <message>
        <source>The Corvanta tunnel service is not running (%1). Reinstall the corvanta package, or see why with &quot;systemctl status corvanta-tunneld&quot;.</source>
        <extracomment>%1 is the system bus&apos;s reason, in English; keep the command in quotes as it is</extracomment>
        <translation>Usługa tunelu Corvanta nie działa (%1). Zainstaluj ponownie pakiet corvanta lub sprawdź przyczynę poleceniem „systemctl status corvanta-tunneld”.</translation>
    </message>
    <message>
        <source>The Corvanta tunnel service does not answer (%1). Reinstall the corvanta package, or see why with &quot;systemctl status corvanta-tunneld&quot;.</source>
        <extracomment>%1 is the system bus&apos;s reason, in English; keep the command in quotes as it is</extracomment>
        <translation>Usługa tunelu Corvanta nie odpowiada (%1). Zainstaluj ponownie pakiet corvanta lub sprawdź przyczynę poleceniem „systemctl status corvanta-tunneld”.</translation>
    </message>
    <message>
        <source>You are not allowed to manage the VPN tunnel: %1</source>
        <extracomment>%1 is the reason given by polkit, in English</extracomment>
        <translation>Nie masz uprawnień do zarządzania tunelem VPN: %1</translation>
    </message>
    <message>
        <source>The tunnel service refused the request: %1</source>
        <extracomment>%1 is the tunnel service&apos;s reason, in English</extracomment>
        <translation>Usługa tunelu odrzuciła żądanie: %1</translation>
    </message>
</context>
<context>
    <name>corvanta::Diagnostics</name>
    <message>
        <source>Choose a file name to save to</source>
        <translation>Wybierz nazwę pliku do zapisu</translation>
    </message>
    <message>
        <source>Could not save %1: %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the system&apos;s reason.</extracomment>
        <translation>Nie można zapisać %1: %2</translation>
    </message>
</context>
<context>
    <name>corvanta::IpController</name>
    <message>
        <source>Error fetching IP</source>
        <extracomment>Shown in place of the public IP address when it could not be looked up</extracomment>
        <translation>Błąd pobierania IP</translation>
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
        <translation>Nieosiągalna</translation>
    </message>
</context>
<context>
    <name>corvanta::LocationsPageState</name>
    <message>
        <source>No location matches &quot;%1&quot;</source>
        <translation>Brak lokalizacji pasujących do „%1”</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>A location as &quot;country, place&quot;: &quot;Germany, Frankfurt&quot;</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Latency unknown: this system does not allow the client to ping</source>
        <translation>Opóźnienie nieznane: ten system nie pozwala klientowi na ping</translation>
    </message>
    <message>
        <source>Measuring…</source>
        <translation>Pomiar…</translation>
    </message>
    <message>
        <source>Latency unknown</source>
        <translation>Opóźnienie nieznane</translation>
    </message>
</context>
<context>
    <name>corvanta::NetworkInfoController</name>
    <message>
        <source>Unknown</source>
        <translation>Nieznany</translation>
    </message>
</context>
<context>
    <name>corvanta::ProtectedStore</name>
    <message>
        <source>Keyring not opened</source>
        <translation>Nie otwarto bazy kluczy</translation>
    </message>
    <message>
        <source>Your sign-in is kept for this session only: the keyring was not opened</source>
        <translation>Logowanie zostanie zapamiętane tylko na tę sesję: nie otwarto bazy kluczy</translation>
    </message>
</context>
<context>
    <name>corvanta::ProtectionCheck</name>
    <message>
        <source>Checking whether you are protected…</source>
        <translation>Sprawdzanie ochrony…</translation>
    </message>
    <message>
        <source>the tunnel service tells nothing</source>
        <translation>usługa tunelu nic nie zgłasza</translation>
    </message>
    <message>
        <source>cannot be checked: %1</source>
        <extracomment>%1 says why the tunnel&apos;s state cannot be read.</extracomment>
        <translation>nie można sprawdzić: %1</translation>
    </message>
    <message>
        <source>the address echo service did not answer</source>
        <translation>usługa echa adresu nie odpowiedziała</translation>
    </message>
    <message>
        <source>%1, but the address before connecting is not known</source>
        <extracomment>%1 is an IP address.</extracomment>
        <translation>%1, ale adres sprzed połączenia jest nieznany</translation>
    </message>
    <message>
        <source>still %1, the same as before connecting</source>
        <extracomment>%1 is an IP address.</extracomment>
        <translation>nadal %1, tak samo jak przed połączeniem</translation>
    </message>
    <message>
        <source>%1, not %2 as before connecting</source>
        <extracomment>%1 and %2 are IP addresses.</extracomment>
        <translation>%1, a nie %2 jak przed połączeniem</translation>
    </message>
    <message>
        <source>the system&apos;s DNS is not handed to the tunnel&apos;s DNS server</source>
        <translation>systemowy DNS nie jest przekazywany do serwera DNS tunelu</translation>
    </message>
    <message>
        <source>there is no route to %1</source>
        <extracomment>%1 is the DNS server&apos;s IP address.</extracomment>
        <translation>brak trasy do %1</translation>
    </message>
    <message>
        <source>questions to %1 leave through %2, outside the tunnel</source>
        <extracomment>%1 is the DNS server&apos;s IP address, %2 a network interface outside the tunnel.</extracomment>
        <translation>zapytania do %1 wychodzą przez %2, poza tunelem</translation>
    </message>
    <message>
        <source>%1 did not answer through the tunnel</source>
        <extracomment>%1 is the DNS server&apos;s IP address.</extracomment>
        <translation>%1 nie odpowiada przez tunel</translation>
    </message>
    <message>
        <source>answered by %1 through the tunnel, set through %2</source>
        <extracomment>%1 is the DNS server&apos;s IP address, %2 how the system reaches it (such as &quot;systemd-resolved&quot;).</extracomment>
        <translation>odpowiada %1 przez tunel, konfiguracja przez %2</translation>
    </message>
    <message>
        <source>no route outside the tunnel</source>
        <translation>brak trasy poza tunelem</translation>
    </message>
    <message>
        <source>routed through the tunnel</source>
        <translation>ruch kierowany przez tunel</translation>
    </message>
    <message>
        <source>routed outside the tunnel, through %1</source>
        <extracomment>%1 is a network interface of the machine.</extracomment>
        <translation>ruch kierowany poza tunelem, przez %1</translation>
    </message>
    <message>
        <source>off</source>
        <translation>wyłączony</translation>
    </message>
    <message>
        <source>on, its rules are in place</source>
        <translation>włączony, jego reguły działają</translation>
    </message>
    <message>
        <source>on, but its rules are not in place</source>
        <translation>włączony, ale jego reguły nie działają</translation>
    </message>
</context>
<context>
    <name>corvanta::ProtectionResult</name>
    <message>
        <source>Protected: traffic, DNS and IPv6 go through the VPN</source>
        <translation>Ochrona aktywna: ruch, DNS i IPv6 przechodzą przez VPN</translation>
    </message>
    <message>
        <source>Not protected: %1</source>
        <extracomment>%1 lists what failed, such as &quot;DNS goes outside the VPN; IPv6 goes outside the VPN&quot;.</extracomment>
        <translation>Brak ochrony: %1</translation>
    </message>
</context>
<context>
    <name>corvanta::RemoteControl</name>
    <message>
        <source>Not signed in: sign in in the window first</source>
        <translation>Nie zalogowano: najpierw zaloguj się w oknie programu</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A failure as the command line prints it: %1 its title, %2 its message</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Gave up after %1 seconds: %2</source>
        <extracomment>The command line&apos;s answer: %1 a number of seconds, %2 the connection&apos;s status</extracomment>
        <translation>Przerwano po %1 s: %2</translation>
    </message>
    <message>
        <source>The running client gave no answer</source>
        <translation>Działający klient nie odpowiedział</translation>
    </message>
</context>
<context>
    <name>corvanta::Tray</name>
    <message>
        <source>Connect</source>
        <translation>Połącz</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Rozłącz</translation>
    </message>
    <message>
        <source>Show window</source>
        <translation>Pokaż okno</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Uruchamiaj po zalogowaniu</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Zakończ</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>The tray icon&apos;s tooltip: %1 the product&apos;s name, %2 the connection&apos;s state</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Start outside the VPN</source>
        <translation>Uruchom poza VPN</translation>
    </message>
</context>
<context>
    <name>corvanta::WindowsTunnelControl</name>
    <message>
        <source>Cannot create the folder for the tunnel configuration: %1</source>
        <translation>Nie można utworzyć folderu na konfigurację tunelu: %1</translation>
    </message>
    <message>
        <source>Cannot write the tunnel configuration: %1</source>
        <translation>Nie można zapisać konfiguracji tunelu: %1</translation>
    </message>
    <message>
        <source>Cannot restrict the tunnel configuration to administrators: %1</source>
        <translation>Nie można ograniczyć dostępu do konfiguracji tunelu do administratorów: %1</translation>
    </message>
    <message>
        <source>The WireGuard program %1 is neither beside the client, nor in Program Files\WireGuard, nor on PATH</source>
        <translation>Program WireGuard %1 nie znajduje się ani obok klienta, ani w Program Files\WireGuard, ani w PATH</translation>
    </message>
    <message>
        <source>Cannot check whether the client may manage services: %1</source>
        <translation>Nie można sprawdzić, czy klient może zarządzać usługami: %1</translation>
    </message>
    <message>
        <source>The client may not manage Windows services; run it as an administrator (%1: %2)</source>
        <translation>Klient nie może zarządzać usługami systemu Windows; uruchom go jako administrator (%1: %2)</translation>
    </message>
    <message>
        <source>The tunnel service could not be installed: %1</source>
        <translation>Nie udało się zainstalować usługi tunelu: %1</translation>
    </message>
    <message>
        <source>The tunnel service could not be removed: %1</source>
        <translation>Nie udało się usunąć usługi tunelu: %1</translation>
    </message>
</context>
</TS>
