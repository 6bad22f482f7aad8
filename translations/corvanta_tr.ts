<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en">
<context>
    <name>AppBar</name>
    <message>
        <source>Show page</source>
        <translation>Sayfaları göster</translation>
    </message>
</context>
<context>
    <name>BypassAppsSection</name>
    <message>
        <source>Apps that bypass the VPN</source>
        <translation>VPN&apos;i atlayan uygulamalar</translation>
    </message>
    <message>
        <source>Started from here or from the tray, they connect without the VPN, also while traffic is blocked</source>
        <translation>Buradan veya sistem tepsisinden başlatılan uygulamalar, trafik engelliyken bile VPN olmadan bağlanır</translation>
    </message>
    <message>
        <source>No apps chosen</source>
        <translation>Uygulama seçilmedi</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Başlat</translation>
    </message>
    <message>
        <source>Start %1 outside the VPN</source>
        <translation>%1 uygulamasını VPN dışında başlat</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Kaldır</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>%1 uygulamasını kaldır</translation>
    </message>
    <message>
        <source>Add an app…</source>
        <translation>Uygulama ekle…</translation>
    </message>
    <message>
        <source>Add an app that bypasses the VPN</source>
        <translation>VPN&apos;i atlayacak bir uygulama ekle</translation>
    </message>
</context>
<context>
    <name>BypassingApps</name>
    <message numerus="yes">
        <source>%n apps bypass the VPN</source>
        <translation>
            <numerusform>%n uygulama VPN&apos;i atlıyor</numerusform>
        </translation>
    </message>
    <message>
        <source>Bypassing the VPN: %1 (pid %2)</source>
        <translation>VPN&apos;i atlıyor: %1 (pid %2)</translation>
    </message>
    <message>
        <source>Apps cannot bypass the VPN on this system</source>
        <translation>Bu sistemde uygulamalar VPN&apos;i atlayamaz</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1: sign in, choose a server location and connect.</source>
        <extracomment>The first line of --help; %1 is the product&apos;s name</extracomment>
        <translation>%1: oturum açın, bir sunucu konumu seçin ve bağlanın.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Bu yardımı göster ve çık.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Sürümü göster ve çık.</translation>
    </message>
    <message>
        <source>Start with the window minimised (as at login).</source>
        <translation>Simge durumuna küçültülmüş olarak başlat (oturum açılışında olduğu gibi).</translation>
    </message>
    <message>
        <source>Print where the running client&apos;s connection stands and exit (3: no client runs).</source>
        <translation>Çalışan istemcinin bağlantı durumunu yazdır ve çık (3: çalışan istemci yok).</translation>
    </message>
    <message>
        <source>Connect the running client to its saved location (start it minimised if none runs) and wait until it is connected.</source>
        <translation>Çalışan istemciyi kayıtlı konumuna bağla (çalışmıyorsa simge durumunda başlat) ve bağlanana kadar bekle.</translation>
    </message>
    <message>
        <source>Disconnect the running client and wait until it is disconnected.</source>
        <translation>Çalışan istemcinin bağlantısını kes ve bağlantı kesilene kadar bekle.</translation>
    </message>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for the options.</source>
        <extracomment>%1 is the program&apos;s name, %2 the option parser&apos;s complaint; keep &quot;--help&quot; as it is</extracomment>
        <translation>%1: %2
Seçenekler için &apos;%1 --help&apos; komutunu deneyin.</translation>
    </message>
    <message>
        <source>%1: unexpected argument &apos;%2&apos;
Try &apos;%1 --help&apos; for the options.</source>
        <extracomment>%1 is the program&apos;s name, %2 the argument; keep &quot;--help&quot; as it is</extracomment>
        <translation>%1: beklenmeyen bağımsız değişken &apos;%2&apos;
Seçenekler için &apos;%1 --help&apos; komutunu deneyin.</translation>
    </message>
    <message>
        <source>%1: --status, --connect and --disconnect go one at a time
Try &apos;%1 --help&apos; for the options.</source>
        <extracomment>%1 is the program&apos;s name; keep the options as they are</extracomment>
        <translation>%1: --status, --connect ve --disconnect yalnızca tek tek kullanılabilir
Seçenekler için &apos;%1 --help&apos; komutunu deneyin.</translation>
    </message>
    <message>
        <source>%1: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set); start it from a desktop session, or under xvfb-run</source>
        <extracomment>%1 is the program&apos;s name; keep DISPLAY, WAYLAND_DISPLAY and xvfb-run as they are</extracomment>
        <translation>%1: pencerenin gösterileceği ekran yok (DISPLAY ve WAYLAND_DISPLAY ayarlanmamış); programı bir masaüstü oturumundan veya xvfb-run altında başlatın</translation>
    </message>
    <message>
        <source>%1: cannot open the display (%2); start it from a desktop session, or under xvfb-run</source>
        <extracomment>%1 is the program&apos;s name, %2 the window system&apos;s reason; keep xvfb-run as it is</extracomment>
        <translation>%1: ekran açılamıyor (%2); programı bir masaüstü oturumundan veya xvfb-run altında başlatın</translation>
    </message>
    <message>
        <source>No Corvanta client is running</source>
        <translation>Çalışan bir Corvanta istemcisi yok</translation>
    </message>
    <message>
        <source>Cannot start the client</source>
        <translation>İstemci başlatılamıyor</translation>
    </message>
    <message>
        <source>The client did not start in time</source>
        <translation>İstemci zamanında başlamadı</translation>
    </message>
    <message>
        <source>Run the command given after -- outside the VPN: corvanta --exclude -- COMMAND [ARGS...]</source>
        <translation>-- sonrasında verilen komutu VPN dışında çalıştır: corvanta --exclude -- KOMUT [ARGÜMANLAR...]</translation>
    </message>
</context>
<context>
    <name>ConnectionHealth</name>
    <message>
        <source>Checking the connection</source>
        <translation>Bağlantı denetleniyor</translation>
    </message>
    <message>
        <source>Checking</source>
        <translation>Denetleniyor</translation>
    </message>
    <message>
        <source>Stable</source>
        <translation>Kararlı</translation>
    </message>
    <message>
        <source>Unstable</source>
        <translation>Kararsız</translation>
    </message>
    <message>
        <source>No signal</source>
        <translation>Sinyal yok</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>The connection&apos;s health and why, as in &quot;Unstable: Packets are being lost (30 %)&quot;</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>No handshake with the server for %1 s</source>
        <translation>Sunucuyla el sıkışma yok (%1 s)</translation>
    </message>
    <message>
        <source>No reply from the server for %1 s</source>
        <translation>Sunucudan yanıt yok (%1 s)</translation>
    </message>
    <message>
        <source>Packets are being lost (%1 %)</source>
        <translation>Paket kaybı yaşanıyor (%%1)</translation>
    </message>
    <message>
        <source>The server answers in %1 ms</source>
        <translation>Sunucu %1 ms içinde yanıt veriyor</translation>
    </message>
    <message>
        <source>Traffic is arriving</source>
        <translation>Trafik geliyor</translation>
    </message>
</context>
<context>
    <name>ConnectionPanel</name>
    <message>
        <source>DISCONNECTED</source>
        <translation>BAĞLANTI KESİLDİ</translation>
    </message>
    <message>
        <source>CONNECTED</source>
        <extracomment>The connection&apos;s status line, in capitals</extracomment>
        <translation>BAĞLANDI</translation>
    </message>
    <message>
        <source>BLOCKED</source>
        <extracomment>The connection&apos;s status line: the kill switch holds all traffic</extracomment>
        <translation>ENGELLENDİ</translation>
    </message>
    <message>
        <source>RECONNECTING</source>
        <translation>YENİDEN BAĞLANIYOR</translation>
    </message>
    <message>
        <source>CONNECTING</source>
        <translation>BAĞLANIYOR</translation>
    </message>
    <message>
        <source>DISCONNECTING</source>
        <translation>BAĞLANTI KESİLİYOR</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Konum</translation>
    </message>
    <message>
        <source>L O C A T I O N</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>K O N U M</translation>
    </message>
    <message>
        <source>No location selected</source>
        <translation>Konum seçilmedi</translation>
    </message>
    <message>
        <source>Location: %1</source>
        <translation>Konum: %1</translation>
    </message>
    <message>
        <source>Country: %1</source>
        <translation>Ülke: %1</translation>
    </message>
    <message>
        <source>No country</source>
        <translation>Ülke yok</translation>
    </message>
    <message>
        <source>Server: %1</source>
        <translation>Sunucu: %1</translation>
    </message>
    <message>
        <source>No server</source>
        <translation>Sunucu yok</translation>
    </message>
    <message>
        <source>Session time %1</source>
        <extracomment>Read by screen readers; %1 is the session clock</extracomment>
        <translation>Oturum süresi %1</translation>
    </message>
    <message>
        <source>Public address %1</source>
        <extracomment>Read by screen readers; %1 is the public IP address</extracomment>
        <translation>Genel adres %1</translation>
    </message>
    <message>
        <source>Fetching...</source>
        <extracomment>Shown in place of the public IP address while it is looked up</extracomment>
        <translation>Alınıyor...</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <translation>Durum: %1</translation>
    </message>
    <message>
        <source>Traffic is blocked until you reconnect or disconnect</source>
        <translation>Yeniden bağlanana veya bağlantıyı kesene kadar trafik engellenir</translation>
    </message>
    <message>
        <source>UP</source>
        <extracomment>Caption above the count of bytes sent, in capitals; about 10 letters at most</extracomment>
        <translation>GÖNDERİLEN</translation>
    </message>
    <message>
        <source>Uploaded %1</source>
        <translation>Gönderilen %1</translation>
    </message>
    <message>
        <source>DOWN</source>
        <extracomment>Caption above the count of bytes received, in capitals; about 10 letters at most</extracomment>
        <translation>ALINAN</translation>
    </message>
    <message>
        <source>Downloaded %1</source>
        <translation>Alınan %1</translation>
    </message>
    <message>
        <source>DISCONNECT</source>
        <extracomment>The one big button, in capitals</extracomment>
        <translation>BAĞLANTIYI KES</translation>
    </message>
    <message>
        <source>CONNECT</source>
        <translation>BAĞLAN</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>A link below the big button that ends a reconnect or lifts the kill switch&apos;s block</extracomment>
        <translation>Bağlantıyı kes</translation>
    </message>
</context>
<context>
    <name>DbusAppBypass</name>
    <message>
        <source>The process is no longer running</source>
        <translation>İşlem artık çalışmıyor</translation>
    </message>
    <message>
        <source>Cannot refer to the process %1: %2</source>
        <translation>%1 işlemine başvurulamıyor: %2</translation>
    </message>
    <message>
        <source>There is no command to start</source>
        <translation>Başlatılacak komut yok</translation>
    </message>
    <message>
        <source>Cannot start %1: %2</source>
        <translation>%1 başlatılamıyor: %2</translation>
    </message>
    <message>
        <source>Cannot start %1 outside the VPN: %2 cannot be run</source>
        <translation>%1 VPN dışında başlatılamıyor: %2 çalıştırılamıyor</translation>
    </message>
    <message>
        <source>Cannot tell whether %1 started outside the VPN</source>
        <translation>%1 uygulamasının VPN dışında başlayıp başlamadığı anlaşılamıyor</translation>
    </message>
</context>
<context>
    <name>DiagnosticsDialog</name>
    <message>
        <source>Save diagnostics</source>
        <translation>Tanılamayı kaydet</translation>
    </message>
    <message>
        <source>This is everything the file holds. Passwords, tokens and keys are masked.</source>
        <translation>Dosyanın içeriği bundan ibarettir. Parolalar, belirteçler ve anahtarlar maskelenmiştir.</translation>
    </message>
    <message>
        <source>Gathering…</source>
        <translation>Toplanıyor…</translation>
    </message>
    <message>
        <source>Diagnostics text</source>
        <translation>Tanılama metni</translation>
    </message>
    <message>
        <source>File to save to</source>
        <translation>Kaydedilecek dosya</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Kaydedildi: %1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
</context>
<context>
    <name>ExcludeLauncher</name>
    <message>
        <source>Cannot run %1: %2</source>
        <translation>%1 çalıştırılamıyor: %2</translation>
    </message>
</context>
<context>
    <name>FailureDialog</name>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
</context>
<context>
    <name>HealthLine</name>
    <message>
        <source>Reconnect</source>
        <translation>Yeniden bağlan</translation>
    </message>
    <message>
        <source>Switch to the fastest in %1</source>
        <extracomment>%1 is a country: &quot;Switch to the fastest in Germany&quot;</extracomment>
        <translation>%1 içindeki en hızlıya geç</translation>
    </message>
</context>
<context>
    <name>HelpPage</name>
    <message>
        <source>Have a question?</source>
        <translation>Sorunuz mu var?</translation>
    </message>
    <message>
        <source>We might have the answer in our wiqi</source>
        <extracomment>&quot;wiqi&quot; is how the product writes its wiki</extracomment>
        <translation>Yanıt wiqi sayfamızda olabilir</translation>
    </message>
    <message>
        <source>Browse wiki</source>
        <translation>Wiki&apos;ye göz at</translation>
    </message>
    <message>
        <source>Get help now</source>
        <translation>Hemen yardım alın</translation>
    </message>
    <message>
        <source>Save diagnostics…</source>
        <translation>Tanılamayı kaydet…</translation>
    </message>
</context>
<context>
    <name>LocationListRow</name>
    <message numerus="yes">
        <source>expanded, %n location(s)</source>
        <extracomment>Read by screen readers for a country in the list; %n is its number of locations</extracomment>
        <translation>
            <numerusform>genişletildi, %n konum</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>collapsed, %n location(s)</source>
        <extracomment>Read by screen readers for a country in the list; %n is its number of locations</extracomment>
        <translation>
            <numerusform>daraltıldı, %n konum</numerusform>
        </translation>
    </message>
    <message>
        <source>Favorite %1</source>
        <extracomment>Read by screen readers for the heart that makes a place a favourite; %1 is the place</extracomment>
        <translation>Favori: %1</translation>
    </message>
</context>
<context>
    <name>LocationsPage</name>
    <message>
        <source>Loading locations</source>
        <translation>Konumlar yükleniyor</translation>
    </message>
    <message>
        <source>Search locations</source>
        <translation>Konumlarda ara</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoriler</translation>
    </message>
    <message>
        <source>F A V O R I T E S</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>F A V O R İ L E R</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>Konumlar</translation>
    </message>
    <message>
        <source>L O C A T I O N S</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>K O N U M L A R</translation>
    </message>
    <message>
        <source>Fastest location</source>
        <translation>En hızlı konum</translation>
    </message>
    <message>
        <source>F A S T E S T   L O C A T I O N</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>E N   H I Z L I   K O N U M</translation>
    </message>
    <message>
        <source>CONNECT</source>
        <translation>BAĞLAN</translation>
    </message>
    <message>
        <source>Connect to the fastest location</source>
        <translation>En hızlı konuma bağlan</translation>
    </message>
</context>
<context>
    <name>LoginForm</name>
    <message>
        <source>Login</source>
        <extracomment>The button that signs in</extracomment>
        <translation>Giriş yap</translation>
    </message>
    <message>
        <source>L O G I N</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>G İ R İ Ş</translation>
    </message>
    <message>
        <source>Login Require! </source>
        <extracomment>Above the login form inside a page: signing in is needed to use it</extracomment>
        <translation>Giriş yapmanız gerekiyor!</translation>
    </message>
    <message>
        <source>Login require</source>
        <translation>Giriş gerekli</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-posta</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Parola</translation>
    </message>
    <message>
        <source>Signing in</source>
        <translation>Giriş yapılıyor</translation>
    </message>
</context>
<context>
    <name>LogoutDialog</name>
    <message>
        <source>Confirm Logout</source>
        <translation>Çıkışı onayla</translation>
    </message>
    <message>
        <source>Are you sure you want to logout?</source>
        <translation>Çıkış yapmak istediğinizden emin misiniz?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>A button in a 300-pixel dialog, beside &quot;Confirm&quot;</extracomment>
        <translation>İptal</translation>
    </message>
    <message>
        <source>Confirm</source>
        <extracomment>A button in a 300-pixel dialog, beside &quot;Cancel&quot;: log out</extracomment>
        <translation>Onayla</translation>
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
        <translation>Yükleniyor…</translation>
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
        <translation>Menüden bir öğe seçin</translation>
    </message>
</context>
<context>
    <name>ProfilePage</name>
    <message>
        <source>P R O F I L E</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>P R O F İ L</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Kullanıcı adı</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-posta</translation>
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
        <translation>Çıkış yap</translation>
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
        <translation>Lütfen bekleyin</translation>
    </message>
</context>
<context>
    <name>ProtectionCheck</name>
    <message>
        <source>Public address</source>
        <translation>Genel adres</translation>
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
        <translation>DNS denetlenemedi</translation>
    </message>
    <message>
        <source>the kill switch could not be checked</source>
        <translation>Kill Switch denetlenemedi</translation>
    </message>
    <message>
        <source>the address before connecting is not known</source>
        <translation>bağlanmadan önceki adres bilinmiyor</translation>
    </message>
    <message>
        <source>the public address did not change</source>
        <translation>genel adres değişmedi</translation>
    </message>
    <message>
        <source>DNS goes outside the VPN</source>
        <translation>DNS, VPN dışından gidiyor</translation>
    </message>
    <message>
        <source>IPv6 goes outside the VPN</source>
        <translation>IPv6, VPN dışından gidiyor</translation>
    </message>
    <message>
        <source>the kill switch&apos;s rules are missing</source>
        <translation>Kill Switch kuralları eksik</translation>
    </message>
    <message>
        <source>redirection by the firewall table</source>
        <translation>güvenlik duvarı tablosuyla yönlendirme</translation>
    </message>
    <message>
        <source>none</source>
        <translation>yok</translation>
    </message>
</context>
<context>
    <name>RemoteControl</name>
    <message>
        <source>Not protected: not connected (%1)</source>
        <translation>Korunmuyorsunuz: bağlı değil (%1)</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>S E T T I N G S</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>A Y A R L A R</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ayarlar</translation>
    </message>
    <message>
        <source>Kill Switch</source>
        <translation>Kill Switch</translation>
    </message>
    <message>
        <source>Block traffic without VPN at start-up</source>
        <translation>Başlangıçta VPN dışı trafiği engelle</translation>
    </message>
    <message>
        <source>From boot until you connect or disconnect. Needs an administrator&apos;s password</source>
        <translation>Sistem açılışından bağlanana veya bağlantıyı kesene kadar. Yönetici parolası gerekir</translation>
    </message>
    <message>
        <source>Allow local network</source>
        <translation>Yerel ağa izin ver</translation>
    </message>
    <message>
        <source>Printers and file shares stay reachable</source>
        <translation>Yazıcılar ve dosya paylaşımları erişilebilir kalır</translation>
    </message>
    <message>
        <source>MTU</source>
        <extracomment>The largest packet size through the tunnel (maximum transmission unit)</extracomment>
        <translation>MTU</translation>
    </message>
    <message>
        <source>Found from the network when empty; a fixed size for networks that need one</source>
        <translation>Boş bırakılırsa ağdan belirlenir; gerektiren ağlar için sabit bir boyut girin</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Shown in the empty MTU field: the size is found automatically; a field 64 pixels wide</extracomment>
        <translation>Oto</translation>
    </message>
    <message>
        <source>Connect when Corvanta starts</source>
        <translation>Corvanta başlayınca bağlan</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Bildirimler</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Gizlilik Politikası</translation>
    </message>
    <message>
        <source>Terms &amp; Conditions</source>
        <translation>Hüküm ve Koşullar</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Dil</translation>
    </message>
    <message>
        <source>System language</source>
        <extracomment>The first entry of the language choice: the language the desktop is set to</extracomment>
        <translation>Sistem dili</translation>
    </message>
</context>
<context>
    <name>SideMenu</name>
    <message>
        <source>Location</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>Konum</translation>
    </message>
    <message>
        <source>Profile</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Setting</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>Ayarlar</translation>
    </message>
    <message>
        <source>Get Help</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>Yardım</translation>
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
        <translation>%1 başlamadı</translation>
    </message>
</context>
<context>
    <name>WindowsAppBypass</name>
    <message>
        <source>Apps cannot bypass the VPN on Windows: this feature is not available here</source>
        <translation>Windows&apos;ta uygulamalar VPN&apos;i atlayamaz: bu özellik burada kullanılamıyor</translation>
    </message>
</context>
<context>
    <name>corvanta::AuthController</name>
    <message>
        <source>Success</source>
        <translation>Başarılı</translation>
    </message>
    <message>
        <source>Logged In Successfully</source>
        <translation>Giriş başarılı</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Başarısız!</translation>
    </message>
    <message>
        <source>Something Went Wrong! Invalid Credentials</source>
        <translation>Bir şeyler ters gitti! Geçersiz kimlik bilgileri</translation>
    </message>
    <message>
        <source>Cannot reach Corvanta</source>
        <translation>Corvanta&apos;ya ulaşılamıyor</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation>Sunucu zamanında yanıt vermedi.</translation>
    </message>
    <message>
        <source>No network connection.</source>
        <translation>Ağ bağlantısı yok.</translation>
    </message>
    <message>
        <source>The server refused the connection.</source>
        <translation>Sunucu bağlantıyı reddetti.</translation>
    </message>
    <message>
        <source>The server answered with an error (%1).</source>
        <translation>Sunucu bir hatayla yanıt verdi (%1).</translation>
    </message>
    <message>
        <source>The connection to the server failed.</source>
        <translation>Sunucuya bağlantı başarısız oldu.</translation>
    </message>
</context>
<context>
    <name>corvanta::BypassAppsSettings</name>
    <message>
        <source>%1 did not start</source>
        <translation>%1 başlamadı</translation>
    </message>
</context>
<context>
    <name>corvanta::ConnectSequence</name>
    <message>
        <source>Please choose a location</source>
        <translation>Lütfen bir konum seçin</translation>
    </message>
    <message>
        <source>Authentication Failed!</source>
        <translation>Kimlik doğrulama başarısız!</translation>
    </message>
    <message>
        <source>Go to profile, log out, and log back in to the app.</source>
        <translation>Profile gidin, çıkış yapın ve uygulamaya yeniden giriş yapın.</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>The one button of a message dialog</extracomment>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>Bağlanılamadı</translation>
    </message>
</context>
<context>
    <name>corvanta::ConnectionController</name>
    <message>
        <source>Connected</source>
        <translation>Bağlandı</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Bağlanıyor…</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <translation>Yeniden bağlanıyor…</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Engellendi</translation>
    </message>
    <message>
        <source>Disconnecting…</source>
        <translation>Bağlantı kesiliyor…</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Bağlantı kesildi</translation>
    </message>
    <message>
        <source>Not signed in</source>
        <translation>Giriş yapılmadı</translation>
    </message>
    <message>
        <source>Connected for %1 (up %2, down %3)</source>
        <extracomment>The command line&apos;s status: %1 the session clock, %2 and %3 the bytes sent and received</extracomment>
        <translation>Bağlı, süre %1 (gönderilen %2, alınan %3)</translation>
    </message>
    <message>
        <source>Connected to %1 for %2 (up %3, down %4)</source>
        <extracomment>The command line&apos;s status: %1 the place (&quot;United Kingdom, London&quot;), %2 the session clock, %3 and %4 the bytes sent and received</extracomment>
        <translation>%1 konumuna bağlı, süre %2 (gönderilen %3, alınan %4)</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Bağlanıyor</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <translation>%1 konumuna bağlanılıyor</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Yeniden bağlanıyor</translation>
    </message>
    <message>
        <source>Reconnecting to %1</source>
        <translation>%1 konumuna yeniden bağlanılıyor</translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation>Bağlantı kesiliyor</translation>
    </message>
    <message>
        <source>Blocked: traffic is blocked until you reconnect or disconnect</source>
        <translation>Engellendi: yeniden bağlanana veya bağlantıyı kesene kadar trafik engellenir</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Bağlantı başarısız</translation>
    </message>
    <message>
        <source>The server could not be reached.</source>
        <translation>Sunucuya ulaşılamadı.</translation>
    </message>
</context>
<context>
    <name>corvanta::ConnectionNotifications</name>
    <message>
        <source>Connected to %1</source>
        <extracomment>A desktop notification; %1 is the place and country (&quot;London, United Kingdom&quot;)</extracomment>
        <translation>%1 konumuna bağlanıldı</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Bağlandı</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Bağlantı kesildi</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Bağlantı koptu</translation>
    </message>
    <message>
        <source>Connection lost — traffic is blocked</source>
        <translation>Bağlantı koptu — trafik engellendi</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <translation>Yeniden bağlanıyor…</translation>
    </message>
</context>
<context>
    <name>corvanta::DbusTunnelControl</name>
    <message>
        <source>The tunnel service failed: %1: %2</source>
        <extracomment>%1 is the bus&apos;s error name, %2 its message, both in English</extracomment>
        <translation>Tünel hizmeti başarısız oldu: %1: %2</translation>
    </message>
    <message>
        <source>The Corvanta tunnel service is not running (%1). Reinstall the corvanta package, or see why with &quot;systemctl status corvanta-tunneld&quot;.</source>
        <extracomment>%1 is the system bus&apos;s reason, in English; keep the command in quotes as it is</extracomment>
        <translation>Corvanta tünel hizmeti çalışmıyor (%1). corvanta paketini yeniden yükleyin veya nedenini &quot;systemctl status corvanta-tunneld&quot; ile öğrenin.</translation>
    </message>
    <message>
        <source>The Corvanta tunnel service does not answer (%1). Reinstall the corvanta package, or see why with &quot;systemctl status corvanta-tunneld&quot;.</source>
        <extracomment>%1 is the system bus&apos;s reason, in English; keep the command in quotes as it is</extracomment>
        <translation>Corvanta tünel hizmeti yanıt vermiyor (%1). corvanta paketini yeniden yükleyin veya nedenini &quot;systemctl status corvanta-tunneld&quot; ile öğrenin.</translation>
    </message>
    <message>
        <source>You are not allowed to manage the VPN tunnel: %1</source>
        <extracomment>%1 is the reason given by polkit, in English</extracomment>
        <translation>VPN tünelini yönetme izniniz yok: %1</translation>
    </message>
    <message>
        <source>The tunnel service refused the request: %1</source>
        <extracomment>%1 is the tunnel service&apos;s reason, in English</extracomment>
        <translation>Tünel hizmeti isteği reddetti: %1</translation>
    </message>
</context>
<context>
    <name>corvanta::Diagnostics</name>
    <message>
        <source>Choose a file name to save to</source>
        <translation>Kaydedilecek dosya adını seçin</translation>
    </message>
    <message>
        <source>Could not save %1: %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the system&apos;s reason.</extracomment>
        <translation>%1 kaydedilemedi: %2</translation>
    </message>
</context>
<context>
    <name>corvanta::IpController</name>
    <message>
        <source>Error fetching IP</source>
        <extracomment>Shown in place of the public IP address when it could not be looked up</extracomment>
        <translation>IP alınırken hata oluştu</translation>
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
        <translation>Ulaşılamıyor</translation>
    </message>
</context>
<context>
    <name>corvanta::LocationsPageState</name>
    <message>
        <source>No location matches &quot;%1&quot;</source>
        <translation>&quot;%1&quot; ile eşleşen konum yok</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>A location as &quot;country, place&quot;: &quot;Germany, Frankfurt&quot;</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Latency unknown: this system does not allow the client to ping</source>
        <translation>Gecikme bilinmiyor: bu sistem istemcinin ping göndermesine izin vermiyor</translation>
    </message>
    <message>
        <source>Measuring…</source>
        <translation>Ölçülüyor…</translation>
    </message>
    <message>
        <source>Latency unknown</source>
        <translation>Gecikme bilinmiyor</translation>
    </message>
</context>
<context>
    <name>corvanta::NetworkInfoController</name>
    <message>
        <source>Unknown</source>
        <translation>Bilinmiyor</translation>
    </message>
</context>
<context>
    <name>corvanta::ProtectedStore</name>
    <message>
        <source>Keyring not opened</source>
        <translation>Anahtarlık açılmadı</translation>
    </message>
    <message>
        <source>Your sign-in is kept for this session only: the keyring was not opened</source>
        <translation>Girişiniz yalnızca bu oturum boyunca saklanır: anahtarlık açılmadı</translation>
    </message>
</context>
<context>
    <name>corvanta::ProtectionCheck</name>
    <message>
        <source>Checking whether you are protected…</source>
        <translation>Korunup korunmadığınız denetleniyor…</translation>
    </message>
    <message>
        <source>the tunnel service tells nothing</source>
        <translation>tünel hizmeti bilgi vermiyor</translation>
    </message>
    <message>
        <source>cannot be checked: %1</source>
        <extracomment>%1 says why the tunnel&apos;s state cannot be read.</extracomment>
        <translation>denetlenemiyor: %1</translation>
    </message>
    <message>
        <source>the address echo service did not answer</source>
        <translation>adres yansıtma hizmeti yanıt vermedi</translation>
    </message>
    <message>
        <source>%1, but the address before connecting is not known</source>
        <extracomment>%1 is an IP address.</extracomment>
        <translation>%1, ancak bağlanmadan önceki adres bilinmiyor</translation>
    </message>
    <message>
        <source>still %1, the same as before connecting</source>
        <extracomment>%1 is an IP address.</extracomment>
        <translation>hâlâ %1, bağlanmadan öncekiyle aynı</translation>
    </message>
    <message>
        <source>%1, not %2 as before connecting</source>
        <extracomment>%1 and %2 are IP addresses.</extracomment>
        <translation>%1 (bağlanmadan önce %2)</translation>
    </message>
    <message>
        <source>the system&apos;s DNS is not handed to the tunnel&apos;s DNS server</source>
        <translation>sistemin DNS&apos;i tünelin DNS sunucusuna yönlendirilmiyor</translation>
    </message>
    <message>
        <source>there is no route to %1</source>
        <extracomment>%1 is the DNS server&apos;s IP address.</extracomment>
        <translation>%1 adresine rota yok</translation>
    </message>
    <message>
        <source>questions to %1 leave through %2, outside the tunnel</source>
        <extracomment>%1 is the DNS server&apos;s IP address, %2 a network interface outside the tunnel.</extracomment>
        <translation>%1 adresine giden sorgular tünel dışından, %2 üzerinden çıkıyor</translation>
    </message>
    <message>
        <source>%1 did not answer through the tunnel</source>
        <extracomment>%1 is the DNS server&apos;s IP address.</extracomment>
        <translation>%1 tünel üzerinden yanıt vermedi</translation>
    </message>
    <message>
        <source>answered by %1 through the tunnel, set through %2</source>
        <extracomment>%1 is the DNS server&apos;s IP address, %2 how the system reaches it (such as &quot;systemd-resolved&quot;).</extracomment>
        <translation>tünel üzerinden %1 yanıtladı, %2 ile ayarlandı</translation>
    </message>
    <message>
        <source>no route outside the tunnel</source>
        <translation>tünel dışında rota yok</translation>
    </message>
    <message>
        <source>routed through the tunnel</source>
        <translation>tünel üzerinden yönlendiriliyor</translation>
    </message>
    <message>
        <source>routed outside the tunnel, through %1</source>
        <extracomment>%1 is a network interface of the machine.</extracomment>
        <translation>tünel dışından, %1 üzerinden yönlendiriliyor</translation>
    </message>
    <message>
        <source>off</source>
        <translation>kapalı</translation>
    </message>
    <message>
        <source>on, its rules are in place</source>
        <translation>açık, kuralları yerinde</translation>
    </message>
    <message>
        <source>on, but its rules are not in place</source>
        <translation>açık, ancak kuralları yerinde değil</translation>
    </message>
</context>
<context>
    <name>corvanta::ProtectionResult</name>
    <message>
        <source>Protected: traffic, DNS and IPv6 go through the VPN</source>
        <translation>Korunuyorsunuz: trafik, DNS ve IPv6 VPN üzerinden gidiyor</translation>
    </message>
    <message>
        <source>Not protected: %1</source>
        <extracomment>%1 lists what failed, such as &quot;DNS goes outside the VPN; IPv6 goes outside the VPN&quot;.</extracomment>
        <translation>Korunmuyorsunuz: %1</translation>
    </message>
</context>
<context>
    <name>corvanta::RemoteControl</name>
    <message>
        <source>Not signed in: sign in in the window first</source>
        <translation>Giriş yapılmadı: önce pencereden giriş yapın</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A failure as the command line prints it: %1 its title, %2 its message</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Gave up after %1 seconds: %2</source>
        <extracomment>The command line&apos;s answer: %1 a number of seconds, %2 the connection&apos;s status</extracomment>
        <translation>%1 saniye sonra vazgeçildi: %2</translation>
    </message>
    <message>
        <source>The running client gave no answer</source>
        <translation>Çalışan istemci yanıt vermedi</translation>
    </message>
</context>
<context>
    <name>corvanta::Tray</name>
    <message>
        <source>Connect</source>
        <translation>Bağlan</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Bağlantıyı kes</translation>
    </message>
    <message>
        <source>Show window</source>
        <translation>Pencereyi göster</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Oturum açılışında başlat</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Çık</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>The tray icon&apos;s tooltip: %1 the product&apos;s name, %2 the connection&apos;s state</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Start outside the VPN</source>
        <translation>VPN dışında başlat</translation>
    </message>
</context>
<context>
    <name>corvanta::WindowsTunnelControl</name>
    <message>
        <source>Cannot create the folder for the tunnel configuration: %1</source>
        <translation>Tünel yapılandırması için klasör oluşturulamıyor: %1</translation>
    </message>
    <message>
        <source>Cannot write the tunnel configuration: %1</source>
        <translation>Tünel yapılandırması yazılamıyor: %1</translation>
    </message>
    <message>
        <source>Cannot restrict the tunnel configuration to administrators: %1</source>
        <translation>Tünel yapılandırmasına erişim yöneticilerle sınırlandırılamıyor: %1</translation>
    </message>
    <message>
        <source>The WireGuard program %1 is neither beside the client, nor in Program Files\WireGuard, nor on PATH</source>
        <translation>WireGuard programı %1 ne istemcinin yanında, ne Program Files\WireGuard içinde ne de PATH üzerinde bulunuyor</translation>
    </message>
    <message>
        <source>Cannot check whether the client may manage services: %1</source>
        <translation>İstemcinin hizmetleri yönetip yönetemeyeceği denetlenemiyor: %1</translation>
    </message>
    <message>
        <source>The client may not manage Windows services; run it as an administrator (%1: %2)</source>
        <translation>İstemci Windows hizmetlerini yönetemiyor; yönetici olarak çalıştırın (%1: %2)</translation>
    </message>
    <message>
        <source>The tunnel service could not be installed: %1</source>
        <translation>Tünel hizmeti yüklenemedi: %1</translation>
    </message>
    <message>
        <source>The tunnel service could not be removed: %1</source>
        <translation>Tünel hizmeti kaldırılamadı: %1</translation>
    </message>
</context>
</TS>
