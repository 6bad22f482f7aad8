<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>AppBar</name>
    <message>
        <source>Show page</source>
        <translation>Показать страницы</translation>
    </message>
</context>
<context>
    <name>BypassAppsSection</name>
    <message>
        <source>Apps that bypass the VPN</source>
        <translation>Приложения в обход VPN</translation>
    </message>
    <message>
        <source>Started from here or from the tray, they connect without the VPN, also while traffic is blocked</source>
        <translation>Запущенные отсюда или из системного лотка, они подключаются без VPN, даже когда трафик заблокирован</translation>
    </message>
    <message>
        <source>No apps chosen</source>
        <translation>Приложения не выбраны</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Запустить</translation>
    </message>
    <message>
        <source>Start %1 outside the VPN</source>
        <translation>Запустить %1 в обход VPN</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>Удалить %1</translation>
    </message>
    <message>
        <source>Add an app…</source>
        <translation>Добавить приложение…</translation>
    </message>
    <message>
        <source>Add an app that bypasses the VPN</source>
        <translation>Добавить приложение, работающее в обход VPN</translation>
    </message>
</context>
<context>
    <name>BypassingApps</name>
    <message numerus="yes">
        <source>%n apps bypass the VPN</source>
        <translation>
            <numerusform>%n приложение работает в обход VPN</numerusform>
            <numerusform>%n приложения работают в обход VPN</numerusform>
            <numerusform>%n приложений работают в обход VPN</numerusform>
        </translation>
    </message>
    <message>
        <source>Bypassing the VPN: %1 (pid %2)</source>
        <translation>В обход VPN: %1 (PID %2)</translation>
    </message>
    <message>
        <source>Apps cannot bypass the VPN on this system</source>
        <translation>В этой системе приложения не могут работать в обход VPN</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1: sign in, choose a server location and connect.</source>
        <extracomment>The first line of --help; %1 is the product&apos;s name</extracomment>
        <translation>%1: войдите, выберите локацию сервера и подключитесь.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Показать эту справку и выйти.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Показать версию и выйти.</translation>
    </message>
    <message>
        <source>Start with the window minimised (as at login).</source>
        <translation>Запустить со свёрнутым окном (как при входе в систему).</translation>
    </message>
    <message>
        <source>Print where the running client&apos;s connection stands and exit (3: no client runs).</source>
        <translation>Вывести состояние подключения запущенного клиента и выйти (3: клиент не запущен).</translation>
    </message>
    <message>
        <source>Connect the running client to its saved location (start it minimised if none runs) and wait until it is connected.</source>
        <translation>Подключить запущенный клиент к сохранённой локации (если клиент не запущен — запустить его свёрнутым) и дождаться подключения.</translation>
    </message>
    <message>
        <source>Disconnect the running client and wait until it is disconnected.</source>
        <translation>Отключить запущенный клиент и дождаться отключения.</translation>
    </message>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for the options.</source>
        <extracomment>%1 is the program&apos;s name, %2 the option parser&apos;s complaint; keep &quot;--help&quot; as it is</extracomment>
        <translation>%1: %2
Список параметров: «%1 --help».</translation>
    </message>
    <message>
        <source>%1: unexpected argument &apos;%2&apos;
Try &apos;%1 --help&apos; for the options.</source>
        <extracomment>%1 is the program&apos;s name, %2 the argument; keep &quot;--help&quot; as it is</extracomment>
        <translation>%1: неожиданный аргумент «%2»
Список параметров: «%1 --help».</translation>
    </message>
    <message>
        <source>%1: --status, --connect and --disconnect go one at a time
Try &apos;%1 --help&apos; for the options.</source>
        <extracomment>%1 is the program&apos;s name; keep the options as they are</extracomment>
        <translation>%1: параметры --status, --connect и --disconnect указываются только по одному
Список параметров: «%1 --help».</translation>
    </message>
    <message>
        <source>%1: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set); start it from a desktop session, or under xvfb-run</source>
        <extracomment>%1 is the program&apos;s name; keep DISPLAY, WAYLAND_DISPLAY and xvfb-run as they are</extracomment>
        <translation>%1: нет дисплея для показа окна (DISPLAY и WAYLAND_DISPLAY не заданы); запустите программу из сеанса рабочего стола или через xvfb-run</translation>
    </message>
    <message>
        <source>%1: cannot open the display (%2); start it from a desktop session, or under xvfb-run</source>
        <extracomment>%1 is the program&apos;s name, %2 the window system&apos;s reason; keep xvfb-run as it is</extracomment>
        <translation>%1: не удаётся открыть дисплей (%2); запустите программу из сеанса рабочего стола или через xvfb-run</translation>
    </message>
    <message>
        <source>No Corvanta client is running</source>
        <translation>Клиент Corvanta не запущен</translation>
    </message>
    <message>
        <source>Cannot start the client</source>
        <translation>Не удаётся запустить клиент</translation>
    </message>
    <message>
        <source>The client did not start in time</source>
        <translation>Клиент не запустился вовремя</translation>
    </message>
    <message>
        <source>Run the command given after -- outside the VPN: corvanta --exclude -- COMMAND [ARGS...]</source>
        <translation>Запустить команду, указанную после --, в обход VPN: corvanta --exclude -- COMMAND [ARGS...]</translation>
    </message>
</context>
<context>
    <name>ConnectionHealth</name>
    <message>
        <source>Checking the connection</source>
        <translation>Проверка соединения</translation>
    </message>
    <message>
        <source>Checking</source>
        <translation>Проверка</translation>
    </message>
    <message>
        <source>Stable</source>
        <translation>Стабильно</translation>
    </message>
    <message>
        <source>Unstable</source>
        <translation>Нестабильно</translation>
    </message>
    <message>
        <source>No signal</source>
        <translation>Нет сигнала</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>The connection&apos;s health and why, as in &quot;Unstable: Packets are being lost (30 %)&quot;</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>No handshake with the server for %1 s</source>
        <translation>Нет рукопожатия с сервером уже %1 с</translation>
    </message>
    <message>
        <source>No reply from the server for %1 s</source>
        <translation>Нет ответа от сервера уже %1 с</translation>
    </message>
    <message>
        <source>Packets are being lost (%1 %)</source>
        <translation>Потеря пакетов (%1 %)</translation>
    </message>
    <message>
        <source>The server answers in %1 ms</source>
        <translation>Сервер отвечает за %1 мс</translation>
    </message>
    <message>
        <source>Traffic is arriving</source>
        <translation>Трафик поступает</translation>
    </message>
</context>
<context>
    <name>ConnectionPanel</name>
    <message>
        <source>DISCONNECTED</source>
        <translation>ОТКЛЮЧЕНО</translation>
    </message>
    <message>
        <source>CONNECTED</source>
        <extracomment>The connection&apos;s status line, in capitals</extracomment>
        <translation>ПОДКЛЮЧЕНО</translation>
    </message>
    <message>
        <source>BLOCKED</source>
        <extracomment>The connection&apos;s status line: the kill switch holds all traffic</extracomment>
        <translation>ЗАБЛОКИРОВАНО</translation>
    </message>
    <message>
        <source>RECONNECTING</source>
        <translation>ПЕРЕПОДКЛЮЧЕНИЕ</translation>
    </message>
    <message>
        <source>CONNECTING</source>
        <translation>ПОДКЛЮЧЕНИЕ</translation>
    </message>
    <message>
        <source>DISCONNECTING</source>
        <translation>ОТКЛЮЧЕНИЕ</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Локация</translation>
    </message>
    <message>
        <source>L O C A T I O N</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>Л О К А Ц И Я</translation>
    </message>
    <message>
        <source>No location selected</source>
        <translation>Локация не выбрана</translation>
    </message>
    <message>
        <source>Location: %1</source>
        <translation>Локация: %1</translation>
    </message>
    <message>
        <source>Country: %1</source>
        <translation>Страна: %1</translation>
    </message>
    <message>
        <source>No country</source>
        <translation>Страна не указана</translation>
    </message>
    <message>
        <source>Server: %1</source>
        <translation>Сервер: %1</translation>
    </message>
    <message>
        <source>No server</source>
        <translation>Сервер не указан</translation>
    </message>
    <message>
        <source>Session time %1</source>
        <extracomment>Read by screen readers; %1 is the session clock</extracomment>
        <translation>Время сеанса %1</translation>
    </message>
    <message>
        <source>Public address %1</source>
        <extracomment>Read by screen readers; %1 is the public IP address</extracomment>
        <translation>Публичный адрес %1</translation>
    </message>
    <message>
        <source>Fetching...</source>
        <extracomment>Shown in place of the public IP address while it is looked up</extracomment>
        <translation>Определяется...</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <translation>Состояние: %1</translation>
    </message>
    <message>
        <source>Traffic is blocked until you reconnect or disconnect</source>
        <translation>Трафик заблокирован, пока вы не переподключитесь или не отключитесь</translation>
    </message>
    <message>
        <source>UP</source>
        <extracomment>Caption above the count of bytes sent, in capitals; about 10 letters at most</extracomment>
        <translation>ОТПРАВЛЕНО</translation>
    </message>
    <message>
        <source>Uploaded %1</source>
        <translation>Отправлено %1</translation>
    </message>
    <message>
        <source>DOWN</source>
        <extracomment>Caption above the count of bytes received, in capitals; about 10 letters at most</extracomment>
        <translation>ПОЛУЧЕНО</translation>
    </message>
    <message>
        <source>Downloaded %1</source>
        <translation>Получено %1</translation>
    </message>
    <message>
        <source>DISCONNECT</source>
        <extracomment>The one big button, in capitals</extracomment>
        <translation>ОТКЛЮЧИТЬ</translation>
    </message>
    <message>
        <source>CONNECT</source>
        <translation>ПОДКЛЮЧИТЬ</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>A link below the big button that ends a reconnect or lifts the kill switch&apos;s block</extracomment>
        <translation>Отключить</translation>
    </message>
</context>
<context>
    <name>DbusAppBypass</name>
    <message>
        <source>The process is no longer running</source>
        <translation>Процесс больше не выполняется</translation>
    </message>
    <message>
        <source>Cannot refer to the process %1: %2</source>
        <translation>Не удаётся обратиться к процессу %1: %2</translation>
    </message>
    <message>
        <source>There is no command to start</source>
        <translation>Нет команды для запуска</translation>
    </message>
    <message>
        <source>Cannot start %1: %2</source>
        <translation>Не удаётся запустить %1: %2</translation>
    </message>
    <message>
        <source>Cannot start %1 outside the VPN: %2 cannot be run</source>
        <translation>Не удаётся запустить %1 в обход VPN: не удаётся выполнить %2</translation>
    </message>
    <message>
        <source>Cannot tell whether %1 started outside the VPN</source>
        <translation>Не удаётся определить, запустилась ли программа %1 в обход VPN</translation>
    </message>
</context>
<context>
    <name>DiagnosticsDialog</name>
    <message>
        <source>Save diagnostics</source>
        <translation>Сохранить диагностику</translation>
    </message>
    <message>
        <source>This is everything the file holds. Passwords, tokens and keys are masked.</source>
        <translation>Это всё содержимое файла. Пароли, токены и ключи скрыты.</translation>
    </message>
    <message>
        <source>Gathering…</source>
        <translation>Сбор данных…</translation>
    </message>
    <message>
        <source>Diagnostics text</source>
        <translation>Текст диагностики</translation>
    </message>
    <message>
        <source>File to save to</source>
        <translation>Файл для сохранения</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Сохранено в %1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
</context>
<context>
    <name>ExcludeLauncher</name>
    <message>
        <source>Cannot run %1: %2</source>
        <translation>Не удаётся выполнить %1: %2</translation>
    </message>
</context>
<context>
    <name>FailureDialog</name>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>HealthLine</name>
    <message>
        <source>Reconnect</source>
        <translation>Переподключиться</translation>
    </message>
    <message>
        <source>Switch to the fastest in %1</source>
        <extracomment>%1 is a country: &quot;Switch to the fastest in Germany&quot;</extracomment>
        <translation>Перейти на самую быструю (%1)</translation>
    </message>
</context>
<context>
    <name>HelpPage</name>
    <message>
        <source>Have a question?</source>
        <translation>Есть вопрос?</translation>
    </message>
    <message>
        <source>We might have the answer in our wiqi</source>
        <extracomment>&quot;wiqi&quot; is how the product writes its wiki</extracomment>
        <translation>Возможно, ответ уже есть в нашей wiqi</translation>
    </message>
    <message>
        <source>Browse wiki</source>
        <translation>Открыть вики</translation>
    </message>
    <message>
        <source>Get help now</source>
        <translation>Получить помощь</translation>
    </message>
    <message>
        <source>Save diagnostics…</source>
        <translation>Сохранить диагностику…</translation>
    </message>
</context>
<context>
    <name>LocationListRow</name>
    <message numerus="yes">
        <source>expanded, %n location(s)</source>
        <extracomment>Read by screen readers for a country in the list; %n is its number of locations</extracomment>
        <translation>
            <numerusform>развёрнуто, %n локация</numerusform>
            <numerusform>развёрнуто, %n локации</numerusform>
            <numerusform>развёрнуто, %n локаций</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>collapsed, %n location(s)</source>
        <extracomment>Read by screen readers for a country in the list; %n is its number of locations</extracomment>
        <translation>
            <numerusform>свёрнуто, %n локация</numerusform>
            <numerusform>свёрнуто, %n локации</numerusform>
            <numerusform>свёрнуто, %n локаций</numerusform>
        </translation>
    </message>
    <message>
        <source>Favorite %1</source>
        <extracomment>Read by screen readers for the heart that makes a place a favourite; %1 is the place</extracomment>
        <translation>Избранное: %1</translation>
    </message>
</context>
<context>
    <name>LocationsPage</name>
    <message>
        <source>Loading locations</source>
        <translation>Загрузка локаций</translation>
    </message>
    <message>
        <source>Search locations</source>
        <translation>Поиск локаций</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Избранное</translation>
    </message>
    <message>
        <source>F A V O R I T E S</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>И З Б Р А Н Н О Е</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>Локации</translation>
    </message>
    <message>
        <source>L O C A T I O N S</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>Л О К А Ц И И</translation>
    </message>
    <message>
        <source>Fastest location</source>
        <translation>Самая быстрая локация</translation>
    </message>
    <message>
        <source>F A S T E S T   L O C A T I O N</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>С А М А Я   Б Ы С Т Р А Я   Л О К А Ц И Я</translation>
    </message>
    <message>
        <source>CONNECT</source>
        <translation>ПОДКЛЮЧИТЬ</translation>
    </message>
    <message>
        <source>Connect to the fastest location</source>
        <translation>Подключиться к самой быстрой локации</translation>
    </message>
</context>
<context>
    <name>LoginForm</name>
    <message>
        <source>Login</source>
        <extracomment>The button that signs in</extracomment>
        <translation>Войти</translation>
    </message>
    <message>
        <source>L O G I N</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>В Х О Д</translation>
    </message>
    <message>
        <source>Login Require! </source>
        <extracomment>Above the login form inside a page: signing in is needed to use it</extracomment>
        <translation>Требуется вход!</translation>
    </message>
    <message>
        <source>Login require</source>
        <translation>Требуется вход</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Эл. почта</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Signing in</source>
        <translation>Выполняется вход</translation>
    </message>
</context>
<context>
    <name>LogoutDialog</name>
    <message>
        <source>Confirm Logout</source>
        <translation>Подтверждение выхода</translation>
    </message>
    <message>
        <source>Are you sure you want to logout?</source>
        <translation>Вы действительно хотите выйти?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>A button in a 300-pixel dialog, beside &quot;Confirm&quot;</extracomment>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Confirm</source>
        <extracomment>A button in a 300-pixel dialog, beside &quot;Cancel&quot;: log out</extracomment>
        <translation>Выйти</translation>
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
        <translation>Загрузка…</translation>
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
        <translation>Выберите раздел в меню</translation>
    </message>
</context>
<context>
    <name>ProfilePage</name>
    <message>
        <source>P R O F I L E</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>П Р О Ф И Л Ь</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Профиль</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Имя пользователя</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Эл. почта</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Телефон</translation>
    </message>
    <message>
        <source>Plan</source>
        <extracomment>The subscription plan of the account</extracomment>
        <translation>Тариф</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Выйти</translation>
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
        <translation>Пожалуйста, подождите</translation>
    </message>
</context>
<context>
    <name>ProtectionCheck</name>
    <message>
        <source>Public address</source>
        <translation>Публичный адрес</translation>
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
        <translation>не удалось проверить DNS</translation>
    </message>
    <message>
        <source>the kill switch could not be checked</source>
        <translation>не удалось проверить Kill Switch</translation>
    </message>
    <message>
        <source>the address before connecting is not known</source>
        <translation>адрес до подключения неизвестен</translation>
    </message>
    <message>
        <source>the public address did not change</source>
        <translation>публичный адрес не изменился</translation>
    </message>
    <message>
        <source>DNS goes outside the VPN</source>
        <translation>DNS-запросы идут вне VPN</translation>
    </message>
    <message>
        <source>IPv6 goes outside the VPN</source>
        <translation>трафик IPv6 идёт вне VPN</translation>
    </message>
    <message>
        <source>the kill switch&apos;s rules are missing</source>
        <translation>правила Kill Switch отсутствуют</translation>
    </message>
    <message>
        <source>redirection by the firewall table</source>
        <translation>перенаправление таблицей брандмауэра</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
</context>
<context>
    <name>RemoteControl</name>
    <message>
        <source>Not protected: not connected (%1)</source>
        <translation>Не защищено: нет подключения (%1)</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>S E T T I N G S</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>Н А С Т Р О Й К И</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Kill Switch</source>
        <translation>Kill Switch</translation>
    </message>
    <message>
        <source>Block traffic without VPN at start-up</source>
        <translation>Блокировать трафик без VPN при запуске</translation>
    </message>
    <message>
        <source>From boot until you connect or disconnect. Needs an administrator&apos;s password</source>
        <translation>С момента загрузки системы до подключения или отключения. Требуется пароль администратора</translation>
    </message>
    <message>
        <source>Allow local network</source>
        <translation>Разрешить локальную сеть</translation>
    </message>
    <message>
        <source>Printers and file shares stay reachable</source>
        <translation>Принтеры и общие папки остаются доступными</translation>
    </message>
    <message>
        <source>MTU</source>
        <extracomment>The largest packet size through the tunnel (maximum transmission unit)</extracomment>
        <translation>MTU</translation>
    </message>
    <message>
        <source>Found from the network when empty; a fixed size for networks that need one</source>
        <translation>Если поле пустое, значение определяется по сети; фиксированный размер — для сетей, где он нужен</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Shown in the empty MTU field: the size is found automatically; a field 64 pixels wide</extracomment>
        <translation>Авто</translation>
    </message>
    <message>
        <source>Connect when Corvanta starts</source>
        <translation>Подключаться при запуске Corvanta</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Уведомления</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Политика конфиденциальности</translation>
    </message>
    <message>
        <source>Terms &amp; Conditions</source>
        <translation>Условия использования</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>System language</source>
        <extracomment>The first entry of the language choice: the language the desktop is set to</extracomment>
        <translation>Язык системы</translation>
    </message>
</context>
<context>
    <name>SideMenu</name>
    <message>
        <source>Location</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>Локация</translation>
    </message>
    <message>
        <source>Profile</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>Профиль</translation>
    </message>
    <message>
        <source>Setting</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Get Help</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>Помощь</translation>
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
        <translation>Б</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>КБ</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>МБ</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>ГБ</translation>
    </message>
    <message>
        <source>TB</source>
        <translation>ТБ</translation>
    </message>
</context>
<context>
    <name>Tray</name>
    <message>
        <source>%1 did not start</source>
        <translation>Не удалось запустить %1</translation>
    </message>
</context>
<context>
    <name>WindowsAppBypass</name>
    <message>
        <source>Apps cannot bypass the VPN on Windows: this feature is not available here</source>
        <translation>В Windows приложения не могут работать в обход VPN: эта функция здесь недоступна</translation>
    </message>
</context>
<context>
    <name>corvanta::AuthController</name>
    <message>
        <source>Success</source>
        <translation>Успешно</translation>
    </message>
    <message>
        <source>Logged In Successfully</source>
        <translation>Вход выполнен</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Ошибка!</translation>
    </message>
    <message>
        <source>Something Went Wrong! Invalid Credentials</source>
        <translation>Что-то пошло не так! Неверные учётные данные</translation>
    </message>
    <message>
        <source>Cannot reach Corvanta</source>
        <translation>Не удаётся связаться с Corvanta</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation>Сервер не ответил вовремя.</translation>
    </message>
    <message>
        <source>No network connection.</source>
        <translation>Нет подключения к сети.</translation>
    </message>
    <message>
        <source>The server refused the connection.</source>
        <translation>Сервер отклонил подключение.</translation>
    </message>
    <message>
        <source>The server answered with an error (%1).</source>
        <translation>Сервер вернул ошибку (%1).</translation>
    </message>
    <message>
        <source>The connection to the server failed.</source>
        <translation>Не удалось подключиться к серверу.</translation>
    </message>
</context>
<context>
    <name>corvanta::BypassAppsSettings</name>
    <message>
        <source>%1 did not start</source>
        <translation>Не удалось запустить %1</translation>
    </message>
</context>
<context>
    <name>corvanta::ConnectSequence</name>
    <message>
        <source>Please choose a location</source>
        <translation>Выберите локацию</translation>
    </message>
    <message>
        <source>Authentication Failed!</source>
        <translation>Ошибка аутентификации!</translation>
    </message>
    <message>
        <source>Go to profile, log out, and log back in to the app.</source>
        <translation>Откройте профиль, выйдите и снова войдите в приложение.</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>The one button of a message dialog</extracomment>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>Не удалось подключиться</translation>
    </message>
</context>
<context>
    <name>corvanta::ConnectionController</name>
    <message>
        <source>Connected</source>
        <translation>Подключено</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Подключение…</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <translation>Переподключение…</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Заблокировано</translation>
    </message>
    <message>
        <source>Disconnecting…</source>
        <translation>Отключение…</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Отключено</translation>
    </message>
    <message>
        <source>Not signed in</source>
        <translation>Вход не выполнен</translation>
    </message>
    <message>
        <source>Connected for %1 (up %2, down %3)</source>
        <extracomment>The command line&apos;s status: %1 the session clock, %2 and %3 the bytes sent and received</extracomment>
        <translation>Подключено уже %1 (отправлено %2, получено %3)</translation>
    </message>
    <message>
        <source>Connected to %1 for %2 (up %3, down %4)</source>
        <extracomment>The command line&apos;s status: %1 the place (&quot;United Kingdom, London&quot;), %2 the session clock, %3 and %4 the bytes sent and received</extracomment>
        <translation>Подключено к %1 уже %2 (отправлено %3, получено %4)</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <translation>Подключение к %1</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Переподключение</translation>
    </message>
    <message>
        <source>Reconnecting to %1</source>
        <translation>Переподключение к %1</translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation>Отключение</translation>
    </message>
    <message>
        <source>Blocked: traffic is blocked until you reconnect or disconnect</source>
        <translation>Заблокировано: трафик заблокирован, пока вы не переподключитесь или не отключитесь</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Сбой подключения</translation>
    </message>
    <message>
        <source>The server could not be reached.</source>
        <translation>Не удалось связаться с сервером.</translation>
    </message>
</context>
<context>
    <name>corvanta::ConnectionNotifications</name>
    <message>
        <source>Connected to %1</source>
        <extracomment>A desktop notification; %1 is the place and country (&quot;London, United Kingdom&quot;)</extracomment>
        <translation>Подключено к %1</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Подключено</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Отключено</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Соединение потеряно</translation>
    </message>
    <message>
        <source>Connection lost — traffic is blocked</source>
        <translation>Соединение потеряно — трафик заблокирован</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <translation>Переподключение…</translation>
    </message>
</context>
<context>
    <name>corvanta::DbusTunnelControl</name>
    <message>
        <source>The tunnel service failed: %1: %2</source>
        <extracomment>%1 is the bus&apos;s error name, %2 its message, both in English</extracomment>
        <translation>Сбой службы туннеля: %1: %2</translation>
    </message>
    <message>
        <source>The Corvanta tunnel service is not running (%1). Reinstall the corvanta package, or see why with &quot;systemctl status corvanta-tunneld&quot;.</source>
        <extracomment>%1 is the system bus&apos;s reason, in English; keep the command in quotes as it is</extracomment>
        <translation>Служба туннеля Corvanta не запущена (%1). Переустановите пакет corvanta или выясните причину командой «systemctl status corvanta-tunneld».</translation>
    </message>
    <message>
        <source>The Corvanta tunnel service does not answer (%1). Reinstall the corvanta package, or see why with &quot;systemctl status corvanta-tunneld&quot;.</source>
        <extracomment>%1 is the system bus&apos;s reason, in English; keep the command in quotes as it is</extracomment>
        <translation>Служба туннеля Corvanta не отвечает (%1). Переустановите пакет corvanta или выясните причину командой «systemctl status corvanta-tunneld».</translation>
    </message>
    <message>
        <source>You are not allowed to manage the VPN tunnel: %1</source>
        <extracomment>%1 is the reason given by polkit, in English</extracomment>
        <translation>У вас нет прав на управление VPN-туннелем: %1</translation>
    </message>
    <message>
        <source>The tunnel service refused the request: %1</source>
        <extracomment>%1 is the tunnel service&apos;s reason, in English</extracomment>
        <translation>Служба туннеля отклонила запрос: %1</translation>
    </message>
</context>
<context>
    <name>corvanta::Diagnostics</name>
    <message>
        <source>Choose a file name to save to</source>
        <translation>Укажите имя файла для сохранения</translation>
    </message>
    <message>
        <source>Could not save %1: %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the system&apos;s reason.</extracomment>
        <translation>Не удалось сохранить %1: %2</translation>
    </message>
</context>
<context>
    <name>corvanta::IpController</name>
    <message>
        <source>Error fetching IP</source>
        <extracomment>Shown in place of the public IP address when it could not be looked up</extracomment>
        <translation>Ошибка получения IP</translation>
    </message>
</context>
<context>
    <name>corvanta::LocationListModel</name>
    <message>
        <source>%1 ms</source>
        <extracomment>The round trip to a location&apos;s server in milliseconds</extracomment>
        <translation>%1 мс</translation>
    </message>
    <message>
        <source>Unreachable</source>
        <translation>Недоступно</translation>
    </message>
</context>
<context>
    <name>corvanta::LocationsPageState</name>
    <message>
        <source>No location matches &quot;%1&quot;</source>
        <translation>Нет локаций, соответствующих «%1»</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>A location as &quot;country, place&quot;: &quot;Germany, Frankfurt&quot;</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Latency unknown: this system does not allow the client to ping</source>
        <translation>Задержка неизвестна: эта система не разрешает клиенту отправлять ping</translation>
    </message>
    <message>
        <source>Measuring…</source>
        <translation>Измерение…</translation>
    </message>
    <message>
        <source>Latency unknown</source>
        <translation>Задержка неизвестна</translation>
    </message>
</context>
<context>
    <name>corvanta::NetworkInfoController</name>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
</context>
<context>
    <name>corvanta::ProtectedStore</name>
    <message>
        <source>Keyring not opened</source>
        <translation>Связка ключей не открыта</translation>
    </message>
    <message>
        <source>Your sign-in is kept for this session only: the keyring was not opened</source>
        <translation>Данные входа сохранены только на этот сеанс: связка ключей не открыта</translation>
    </message>
</context>
<context>
    <name>corvanta::ProtectionCheck</name>
    <message>
        <source>Checking whether you are protected…</source>
        <translation>Проверка защиты…</translation>
    </message>
    <message>
        <source>the tunnel service tells nothing</source>
        <translation>служба туннеля не сообщает данных</translation>
    </message>
    <message>
        <source>cannot be checked: %1</source>
        <extracomment>%1 says why the tunnel&apos;s state cannot be read.</extracomment>
        <translation>проверка невозможна: %1</translation>
    </message>
    <message>
        <source>the address echo service did not answer</source>
        <translation>служба определения адреса не ответила</translation>
    </message>
    <message>
        <source>%1, but the address before connecting is not known</source>
        <extracomment>%1 is an IP address.</extracomment>
        <translation>%1, но адрес до подключения неизвестен</translation>
    </message>
    <message>
        <source>still %1, the same as before connecting</source>
        <extracomment>%1 is an IP address.</extracomment>
        <translation>по-прежнему %1, как и до подключения</translation>
    </message>
    <message>
        <source>%1, not %2 as before connecting</source>
        <extracomment>%1 and %2 are IP addresses.</extracomment>
        <translation>%1, а не %2, как до подключения</translation>
    </message>
    <message>
        <source>the system&apos;s DNS is not handed to the tunnel&apos;s DNS server</source>
        <translation>системный DNS не передан DNS-серверу туннеля</translation>
    </message>
    <message>
        <source>there is no route to %1</source>
        <extracomment>%1 is the DNS server&apos;s IP address.</extracomment>
        <translation>нет маршрута к %1</translation>
    </message>
    <message>
        <source>questions to %1 leave through %2, outside the tunnel</source>
        <extracomment>%1 is the DNS server&apos;s IP address, %2 a network interface outside the tunnel.</extracomment>
        <translation>запросы к %1 уходят через %2, вне туннеля</translation>
    </message>
    <message>
        <source>%1 did not answer through the tunnel</source>
        <extracomment>%1 is the DNS server&apos;s IP address.</extracomment>
        <translation>%1 не ответил через туннель</translation>
    </message>
    <message>
        <source>answered by %1 through the tunnel, set through %2</source>
        <extracomment>%1 is the DNS server&apos;s IP address, %2 how the system reaches it (such as &quot;systemd-resolved&quot;).</extracomment>
        <translation>ответил %1 через туннель, настроено через %2</translation>
    </message>
    <message>
        <source>no route outside the tunnel</source>
        <translation>нет маршрута вне туннеля</translation>
    </message>
    <message>
        <source>routed through the tunnel</source>
        <translation>маршрутизируется через туннель</translation>
    </message>
    <message>
        <source>routed outside the tunnel, through %1</source>
        <extracomment>%1 is a network interface of the machine.</extracomment>
        <translation>маршрутизируется вне туннеля, через %1</translation>
    </message>
    <message>
        <source>off</source>
        <translation>выключен</translation>
    </message>
    <message>
        <source>on, its rules are in place</source>
        <translation>включён, правила применены</translation>
    </message>
    <message>
        <source>on, but its rules are not in place</source>
        <translation>включён, но правила не применены</translation>
    </message>
</context>
<context>
    <name>corvanta::ProtectionResult</name>
    <message>
        <source>Protected: traffic, DNS and IPv6 go through the VPN</source>
        <translation>Защищено: трафик, DNS и IPv6 идут через VPN</translation>
    </message>
    <message>
        <source>Not protected: %1</source>
        <extracomment>%1 lists what failed, such as &quot;DNS goes outside the VPN; IPv6 goes outside the VPN&quot;.</extracomment>
        <translation>Не защищено: %1</translation>
    </message>
</context>
<context>
    <name>corvanta::RemoteControl</name>
    <message>
        <source>Not signed in: sign in in the window first</source>
        <translation>Вход не выполнен: сначала войдите в окне программы</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A failure as the command line prints it: %1 its title, %2 its message</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Gave up after %1 seconds: %2</source>
        <extracomment>The command line&apos;s answer: %1 a number of seconds, %2 the connection&apos;s status</extracomment>
        <translation>Ожидание прекращено через %1 с: %2</translation>
    </message>
    <message>
        <source>The running client gave no answer</source>
        <translation>Запущенный клиент не ответил</translation>
    </message>
</context>
<context>
    <name>corvanta::Tray</name>
    <message>
        <source>Connect</source>
        <translation>Подключить</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>Show window</source>
        <translation>Показать окно</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Запускать при входе в систему</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>The tray icon&apos;s tooltip: %1 the product&apos;s name, %2 the connection&apos;s state</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Start outside the VPN</source>
        <translation>Запустить в обход VPN</translation>
    </message>
</context>
<context>
    <name>corvanta::WindowsTunnelControl</name>
    <message>
        <source>Cannot create the folder for the tunnel configuration: %1</source>
        <translation>Не удаётся создать папку для конфигурации туннеля: %1</translation>
    </message>
    <message>
        <source>Cannot write the tunnel configuration: %1</source>
        <translation>Не удаётся записать конфигурацию туннеля: %1</translation>
    </message>
    <message>
        <source>Cannot restrict the tunnel configuration to administrators: %1</source>
        <translation>Не удаётся ограничить доступ к конфигурации туннеля администраторами: %1</translation>
    </message>
    <message>
        <source>The WireGuard program %1 is neither beside the client, nor in Program Files\WireGuard, nor on PATH</source>
        <translation>Программа WireGuard %1 не найдена ни рядом с клиентом, ни в Program Files\WireGuard, ни в PATH</translation>
    </message>
    <message>
        <source>Cannot check whether the client may manage services: %1</source>
        <translation>Не удаётся проверить, может ли клиент управлять службами: %1</translation>
    </message>
    <message>
        <source>The client may not manage Windows services; run it as an administrator (%1: %2)</source>
        <translation>Клиент не может управлять службами Windows; запустите его от имени администратора (%1: %2)</translation>
    </message>
    <message>
        <source>The tunnel service could not be installed: %1</source>
        <translation>Не удалось установить службу туннеля: %1</translation>
    </message>
    <message>
        <source>The tunnel service could not be removed: %1</source>
        <translation>Не удалось удалить службу туннеля: %1</translation>
    </message>
</context>
</TS>
