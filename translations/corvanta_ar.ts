<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_EG" sourcelanguage="en">
<context>
    <name>AppBar</name>
    <message>
        <source>Show page</source>
        <translation>عرض الصفحات</translation>
    </message>
</context>
<context>
    <name>BypassAppsSection</name>
    <message>
        <source>Apps that bypass the VPN</source>
        <translation>التطبيقات التي تتجاوز VPN</translation>
    </message>
    <message>
        <source>Started from here or from the tray, they connect without the VPN, also while traffic is blocked</source>
        <translation>عند تشغيلها من هنا أو من منطقة الإشعارات، تتصل دون VPN، حتى أثناء حجب حركة المرور</translation>
    </message>
    <message>
        <source>No apps chosen</source>
        <translation>لم يتم اختيار أي تطبيق</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>تشغيل</translation>
    </message>
    <message>
        <source>Start %1 outside the VPN</source>
        <translation>تشغيل %1 خارج VPN</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>إزالة</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>إزالة %1</translation>
    </message>
    <message>
        <source>Add an app…</source>
        <translation>إضافة تطبيق…</translation>
    </message>
    <message>
        <source>Add an app that bypasses the VPN</source>
        <translation>إضافة تطبيق يتجاوز VPN</translation>
    </message>
</context>
<context>
    <name>BypassingApps</name>
    <message numerus="yes">
        <source>%n apps bypass the VPN</source>
        <translation>
            <numerusform>لا توجد تطبيقات تتجاوز VPN</numerusform>
            <numerusform>تطبيق واحد يتجاوز VPN</numerusform>
            <numerusform>تطبيقان يتجاوزان VPN</numerusform>
            <numerusform>%n تطبيقات تتجاوز VPN</numerusform>
            <numerusform>%n تطبيقًا تتجاوز VPN</numerusform>
            <numerusform>%n تطبيق تتجاوز VPN</numerusform>
        </translation>
    </message>
    <message>
        <source>Bypassing the VPN: %1 (pid %2)</source>
        <translation>يتجاوز VPN: %1 (معرّف العملية %2)</translation>
    </message>
    <message>
        <source>Apps cannot bypass the VPN on this system</source>
        <translation>لا يمكن للتطبيقات تجاوز VPN على هذا النظام</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1: sign in, choose a server location and connect.</source>
        <extracomment>The first line of --help; %1 is the product&apos;s name</extracomment>
        <translation>%1: سجّل الدخول، واختر موقع خادم، ثم اتصل.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>عرض هذه المساعدة ثم الخروج.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>عرض الإصدار ثم الخروج.</translation>
    </message>
    <message>
        <source>Start with the window minimised (as at login).</source>
        <translation>البدء والنافذة مصغّرة (كما عند تسجيل الدخول).</translation>
    </message>
    <message>
        <source>Print where the running client&apos;s connection stands and exit (3: no client runs).</source>
        <translation>طباعة حالة اتصال العميل قيد التشغيل ثم الخروج (3: لا يوجد عميل قيد التشغيل).</translation>
    </message>
    <message>
        <source>Connect the running client to its saved location (start it minimised if none runs) and wait until it is connected.</source>
        <translation>توصيل العميل قيد التشغيل بموقعه المحفوظ (وتشغيله مصغّرًا إن لم يكن يعمل) والانتظار حتى يتم الاتصال.</translation>
    </message>
    <message>
        <source>Disconnect the running client and wait until it is disconnected.</source>
        <translation>قطع اتصال العميل قيد التشغيل والانتظار حتى ينقطع الاتصال.</translation>
    </message>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for the options.</source>
        <extracomment>%1 is the program&apos;s name, %2 the option parser&apos;s complaint; keep &quot;--help&quot; as it is</extracomment>
        <translation>%1: %2
جرّب &apos;%1 --help&apos; لعرض الخيارات.</translation>
    </message>
    <message>
        <source>%1: unexpected argument &apos;%2&apos;
Try &apos;%1 --help&apos; for the options.</source>
        <extracomment>%1 is the program&apos;s name, %2 the argument; keep &quot;--help&quot; as it is</extracomment>
        <translation>%1: وسيط غير متوقع &apos;%2&apos;
جرّب &apos;%1 --help&apos; لعرض الخيارات.</translation>
    </message>
    <message>
        <source>%1: --status, --connect and --disconnect go one at a time
Try &apos;%1 --help&apos; for the options.</source>
        <extracomment>%1 is the program&apos;s name; keep the options as they are</extracomment>
        <translation>%1: يُستخدم كل من --status و--connect و--disconnect بمفرده
جرّب &apos;%1 --help&apos; لعرض الخيارات.</translation>
    </message>
    <message>
        <source>%1: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set); start it from a desktop session, or under xvfb-run</source>
        <extracomment>%1 is the program&apos;s name; keep DISPLAY, WAYLAND_DISPLAY and xvfb-run as they are</extracomment>
        <translation>%1: لا توجد شاشة لعرض النافذة عليها (لم يُضبط DISPLAY ولا WAYLAND_DISPLAY)؛ شغّله من جلسة سطح مكتب، أو باستخدام xvfb-run</translation>
    </message>
    <message>
        <source>%1: cannot open the display (%2); start it from a desktop session, or under xvfb-run</source>
        <extracomment>%1 is the program&apos;s name, %2 the window system&apos;s reason; keep xvfb-run as it is</extracomment>
        <translation>%1: تعذّر فتح الشاشة (%2)؛ شغّله من جلسة سطح مكتب، أو باستخدام xvfb-run</translation>
    </message>
    <message>
        <source>No Corvanta client is running</source>
        <translation>لا يوجد عميل Corvanta قيد التشغيل</translation>
    </message>
    <message>
        <source>Cannot start the client</source>
        <translation>تعذّر تشغيل العميل</translation>
    </message>
    <message>
        <source>The client did not start in time</source>
        <translation>لم يبدأ العميل في الوقت المحدد</translation>
    </message>
    <message>
        <source>Run the command given after -- outside the VPN: corvanta --exclude -- COMMAND [ARGS...]</source>
        <translation>تشغيل الأمر الوارد بعد -- خارج VPN: corvanta --exclude -- COMMAND [ARGS...]</translation>
    </message>
</context>
<context>
    <name>ConnectionHealth</name>
    <message>
        <source>Checking the connection</source>
        <translation>جارٍ فحص الاتصال</translation>
    </message>
    <message>
        <source>Checking</source>
        <translation>جارٍ الفحص</translation>
    </message>
    <message>
        <source>Stable</source>
        <translation>مستقر</translation>
    </message>
    <message>
        <source>Unstable</source>
        <translation>غير مستقر</translation>
    </message>
    <message>
        <source>No signal</source>
        <translation>لا توجد إشارة</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>The connection&apos;s health and why, as in &quot;Unstable: Packets are being lost (30 %)&quot;</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>No handshake with the server for %1 s</source>
        <translation>لا توجد مصافحة مع الخادم منذ %1 ث</translation>
    </message>
    <message>
        <source>No reply from the server for %1 s</source>
        <translation>لا يوجد رد من الخادم منذ %1 ث</translation>
    </message>
    <message>
        <source>Packets are being lost (%1 %)</source>
        <translation>تُفقد حزم البيانات (%1 %)</translation>
    </message>
    <message>
        <source>The server answers in %1 ms</source>
        <translation>يستجيب الخادم خلال %1 م.ث</translation>
    </message>
    <message>
        <source>Traffic is arriving</source>
        <translation>حركة المرور تصل</translation>
    </message>
</context>
<context>
    <name>ConnectionPanel</name>
    <message>
        <source>DISCONNECTED</source>
        <translation>غير متصل</translation>
    </message>
    <message>
        <source>CONNECTED</source>
        <extracomment>The connection&apos;s status line, in capitals</extracomment>
        <translation>متصل</translation>
    </message>
    <message>
        <source>BLOCKED</source>
        <extracomment>The connection&apos;s status line: the kill switch holds all traffic</extracomment>
        <translation>محجوب</translation>
    </message>
    <message>
        <source>RECONNECTING</source>
        <translation>جارٍ إعادة الاتصال</translation>
    </message>
    <message>
        <source>CONNECTING</source>
        <translation>جارٍ الاتصال</translation>
    </message>
    <message>
        <source>DISCONNECTING</source>
        <translation>جارٍ قطع الاتصال</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>الموقع</translation>
    </message>
    <message>
        <source>L O C A T I O N</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>الموقع</translation>
    </message>
    <message>
        <source>No location selected</source>
        <translation>لم يتم اختيار موقع</translation>
    </message>
    <message>
        <source>Location: %1</source>
        <translation>الموقع: %1</translation>
    </message>
    <message>
        <source>Country: %1</source>
        <translation>الدولة: %1</translation>
    </message>
    <message>
        <source>No country</source>
        <translation>لا توجد دولة</translation>
    </message>
    <message>
        <source>Server: %1</source>
        <translation>الخادم: %1</translation>
    </message>
    <message>
        <source>No server</source>
        <translation>لا يوجد خادم</translation>
    </message>
    <message>
        <source>Session time %1</source>
        <extracomment>Read by screen readers; %1 is the session clock</extracomment>
        <translation>مدة الجلسة %1</translation>
    </message>
    <message>
        <source>Public address %1</source>
        <extracomment>Read by screen readers; %1 is the public IP address</extracomment>
        <translation>العنوان العام %1</translation>
    </message>
    <message>
        <source>Fetching...</source>
        <extracomment>Shown in place of the public IP address while it is looked up</extracomment>
        <translation>جارٍ الجلب...</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <translation>الحالة: %1</translation>
    </message>
    <message>
        <source>Traffic is blocked until you reconnect or disconnect</source>
        <translation>حركة المرور محجوبة حتى تعيد الاتصال أو تقطعه</translation>
    </message>
    <message>
        <source>UP</source>
        <extracomment>Caption above the count of bytes sent, in capitals; about 10 letters at most</extracomment>
        <translation>إرسال</translation>
    </message>
    <message>
        <source>Uploaded %1</source>
        <translation>تم إرسال %1</translation>
    </message>
    <message>
        <source>DOWN</source>
        <extracomment>Caption above the count of bytes received, in capitals; about 10 letters at most</extracomment>
        <translation>استقبال</translation>
    </message>
    <message>
        <source>Downloaded %1</source>
        <translation>تم استقبال %1</translation>
    </message>
    <message>
        <source>DISCONNECT</source>
        <extracomment>The one big button, in capitals</extracomment>
        <translation>قطع الاتصال</translation>
    </message>
    <message>
        <source>CONNECT</source>
        <translation>اتصال</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>A link below the big button that ends a reconnect or lifts the kill switch&apos;s block</extracomment>
        <translation>قطع الاتصال</translation>
    </message>
</context>
<context>
    <name>DbusAppBypass</name>
    <message>
        <source>The process is no longer running</source>
        <translation>لم تعد العملية قيد التشغيل</translation>
    </message>
    <message>
        <source>Cannot refer to the process %1: %2</source>
        <translation>تعذّر الوصول إلى العملية %1: %2</translation>
    </message>
    <message>
        <source>There is no command to start</source>
        <translation>لا يوجد أمر لتشغيله</translation>
    </message>
    <message>
        <source>Cannot start %1: %2</source>
        <translation>تعذّر تشغيل %1: %2</translation>
    </message>
    <message>
        <source>Cannot start %1 outside the VPN: %2 cannot be run</source>
        <translation>تعذّر تشغيل %1 خارج VPN: لا يمكن تنفيذ %2</translation>
    </message>
    <message>
        <source>Cannot tell whether %1 started outside the VPN</source>
        <translation>تعذّر التحقق مما إذا كان %1 قد بدأ خارج VPN</translation>
    </message>
</context>
<context>
    <name>DiagnosticsDialog</name>
    <message>
        <source>Save diagnostics</source>
        <translation>حفظ بيانات التشخيص</translation>
    </message>
    <message>
        <source>This is everything the file holds. Passwords, tokens and keys are masked.</source>
        <translation>هذا كل ما يحتويه الملف. كلمات المرور والرموز المميزة والمفاتيح مخفية.</translation>
    </message>
    <message>
        <source>Gathering…</source>
        <translation>جارٍ الجمع…</translation>
    </message>
    <message>
        <source>Diagnostics text</source>
        <translation>نص التشخيص</translation>
    </message>
    <message>
        <source>File to save to</source>
        <translation>الملف المراد الحفظ فيه</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>تم الحفظ في %1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
</context>
<context>
    <name>ExcludeLauncher</name>
    <message>
        <source>Cannot run %1: %2</source>
        <translation>تعذّر تنفيذ %1: %2</translation>
    </message>
</context>
<context>
    <name>FailureDialog</name>
    <message>
        <source>OK</source>
        <translation>حسنًا</translation>
    </message>
</context>
<context>
    <name>HealthLine</name>
    <message>
        <source>Reconnect</source>
        <translation>إعادة الاتصال</translation>
    </message>
    <message>
        <source>Switch to the fastest in %1</source>
        <extracomment>%1 is a country: &quot;Switch to the fastest in Germany&quot;</extracomment>
        <translation>التبديل إلى الأسرع في %1</translation>
    </message>
</context>
<context>
    <name>HelpPage</name>
    <message>
        <source>Have a question?</source>
        <translation>هل لديك سؤال؟</translation>
    </message>
    <message>
        <source>We might have the answer in our wiqi</source>
        <extracomment>&quot;wiqi&quot; is how the product writes its wiki</extracomment>
        <translation>قد تجد الإجابة في wiqi الخاص بنا</translation>
    </message>
    <message>
        <source>Browse wiki</source>
        <translation>تصفّح الويكي</translation>
    </message>
    <message>
        <source>Get help now</source>
        <translation>احصل على المساعدة الآن</translation>
    </message>
    <message>
        <source>Save diagnostics…</source>
        <translation>حفظ بيانات التشخيص…</translation>
    </message>
</context>
<context>
    <name>LocationListRow</name>
    <message numerus="yes">
        <source>expanded, %n location(s)</source>
        <extracomment>Read by screen readers for a country in the list; %n is its number of locations</extracomment>
        <translation>
            <numerusform>موسَّع، لا توجد مواقع</numerusform>
            <numerusform>موسَّع، موقع واحد</numerusform>
            <numerusform>موسَّع، موقعان</numerusform>
            <numerusform>موسَّع، %n مواقع</numerusform>
            <numerusform>موسَّع، %n موقعًا</numerusform>
            <numerusform>موسَّع، %n موقع</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>collapsed, %n location(s)</source>
        <extracomment>Read by screen readers for a country in the list; %n is its number of locations</extracomment>
        <translation>
            <numerusform>مطويّ، لا توجد مواقع</numerusform>
            <numerusform>مطويّ، موقع واحد</numerusform>
            <numerusform>مطويّ، موقعان</numerusform>
            <numerusform>مطويّ، %n مواقع</numerusform>
            <numerusform>مطويّ، %n موقعًا</numerusform>
            <numerusform>مطويّ، %n موقع</numerusform>
        </translation>
    </message>
    <message>
        <source>Favorite %1</source>
        <extracomment>Read by screen readers for the heart that makes a place a favourite; %1 is the place</extracomment>
        <translation>تفضيل %1</translation>
    </message>
</context>
<context>
    <name>LocationsPage</name>
    <message>
        <source>Loading locations</source>
        <translation>جارٍ تحميل المواقع</translation>
    </message>
    <message>
        <source>Search locations</source>
        <translation>البحث في المواقع</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>المفضلة</translation>
    </message>
    <message>
        <source>F A V O R I T E S</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>المفضلة</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>المواقع</translation>
    </message>
    <message>
        <source>L O C A T I O N S</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>المواقع</translation>
    </message>
    <message>
        <source>Fastest location</source>
        <translation>أسرع موقع</translation>
    </message>
    <message>
        <source>F A S T E S T   L O C A T I O N</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>أسرع موقع</translation>
    </message>
    <message>
        <source>CONNECT</source>
        <translation>اتصال</translation>
    </message>
    <message>
        <source>Connect to the fastest location</source>
        <translation>الاتصال بأسرع موقع</translation>
    </message>
</context>
<context>
    <name>LoginForm</name>
    <message>
        <source>Login</source>
        <extracomment>The button that signs in</extracomment>
        <translation>تسجيل الدخول</translation>
    </message>
    <message>
        <source>L O G I N</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>تسجيل الدخول</translation>
    </message>
    <message>
        <source>Login Require! </source>
        <extracomment>Above the login form inside a page: signing in is needed to use it</extracomment>
        <translation>تسجيل الدخول مطلوب!</translation>
    </message>
    <message>
        <source>Login require</source>
        <translation>تسجيل الدخول مطلوب</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>البريد الإلكتروني</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>كلمة المرور</translation>
    </message>
    <message>
        <source>Signing in</source>
        <translation>جارٍ تسجيل الدخول</translation>
    </message>
</context>
<context>
    <name>LogoutDialog</name>
    <message>
        <source>Confirm Logout</source>
        <translation>تأكيد تسجيل الخروج</translation>
    </message>
    <message>
        <source>Are you sure you want to logout?</source>
        <translation>هل تريد بالتأكيد تسجيل الخروج؟</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>A button in a 300-pixel dialog, beside &quot;Confirm&quot;</extracomment>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Confirm</source>
        <extracomment>A button in a 300-pixel dialog, beside &quot;Cancel&quot;: log out</extracomment>
        <translation>تأكيد</translation>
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
        <translation>جارٍ التحميل…</translation>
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
        <translation>اختر عنصرًا من القائمة</translation>
    </message>
</context>
<context>
    <name>ProfilePage</name>
    <message>
        <source>P R O F I L E</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>الملف الشخصي</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>الملف الشخصي</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>اسم المستخدم</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>البريد الإلكتروني</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>الهاتف</translation>
    </message>
    <message>
        <source>Plan</source>
        <extracomment>The subscription plan of the account</extracomment>
        <translation>الباقة</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>تسجيل الخروج</translation>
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
        <translation>يُرجى الانتظار</translation>
    </message>
</context>
<context>
    <name>ProtectionCheck</name>
    <message>
        <source>Public address</source>
        <translation>العنوان العام</translation>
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
        <translation>مفتاح القطع</translation>
    </message>
    <message>
        <source>DNS could not be checked</source>
        <translation>تعذّر فحص DNS</translation>
    </message>
    <message>
        <source>the kill switch could not be checked</source>
        <translation>تعذّر فحص مفتاح القطع</translation>
    </message>
    <message>
        <source>the address before connecting is not known</source>
        <translation>العنوان قبل الاتصال غير معروف</translation>
    </message>
    <message>
        <source>the public address did not change</source>
        <translation>لم يتغيّر العنوان العام</translation>
    </message>
    <message>
        <source>DNS goes outside the VPN</source>
        <translation>يمر DNS خارج VPN</translation>
    </message>
    <message>
        <source>IPv6 goes outside the VPN</source>
        <translation>يمر IPv6 خارج VPN</translation>
    </message>
    <message>
        <source>the kill switch&apos;s rules are missing</source>
        <translation>قواعد مفتاح القطع مفقودة</translation>
    </message>
    <message>
        <source>redirection by the firewall table</source>
        <translation>إعادة التوجيه عبر جدول جدار الحماية</translation>
    </message>
    <message>
        <source>none</source>
        <translation>لا شيء</translation>
    </message>
</context>
<context>
    <name>RemoteControl</name>
    <message>
        <source>Not protected: not connected (%1)</source>
        <translation>غير محمي: غير متصل (%1)</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>S E T T I N G S</source>
        <extracomment>A heading in spaced capitals; write your language&apos;s own heading (spaced or not, as it reads best)</extracomment>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Kill Switch</source>
        <translation>مفتاح القطع</translation>
    </message>
    <message>
        <source>Block traffic without VPN at start-up</source>
        <translation>حجب حركة المرور بدون VPN عند بدء التشغيل</translation>
    </message>
    <message>
        <source>From boot until you connect or disconnect. Needs an administrator&apos;s password</source>
        <translation>من الإقلاع حتى تتصل أو تقطع الاتصال. يتطلب كلمة مرور المسؤول</translation>
    </message>
    <message>
        <source>Allow local network</source>
        <translation>السماح بالشبكة المحلية</translation>
    </message>
    <message>
        <source>Printers and file shares stay reachable</source>
        <translation>تبقى الطابعات ومشاركات الملفات متاحة</translation>
    </message>
    <message>
        <source>MTU</source>
        <extracomment>The largest packet size through the tunnel (maximum transmission unit)</extracomment>
        <translation>MTU</translation>
    </message>
    <message>
        <source>Found from the network when empty; a fixed size for networks that need one</source>
        <translation>يُحدَّد من الشبكة عند تركه فارغًا؛ حجم ثابت للشبكات التي تحتاج إليه</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Shown in the empty MTU field: the size is found automatically; a field 64 pixels wide</extracomment>
        <translation>تلقائي</translation>
    </message>
    <message>
        <source>Connect when Corvanta starts</source>
        <translation>الاتصال عند بدء تشغيل Corvanta</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>الإشعارات</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>سياسة الخصوصية</translation>
    </message>
    <message>
        <source>Terms &amp; Conditions</source>
        <translation>الشروط والأحكام</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>اللغة</translation>
    </message>
    <message>
        <source>System language</source>
        <extracomment>The first entry of the language choice: the language the desktop is set to</extracomment>
        <translation>لغة النظام</translation>
    </message>
</context>
<context>
    <name>SideMenu</name>
    <message>
        <source>Location</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>الموقع</translation>
    </message>
    <message>
        <source>Profile</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>الملف الشخصي</translation>
    </message>
    <message>
        <source>Setting</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Get Help</source>
        <extracomment>Side-menu entry, below its icon in a narrow column</extracomment>
        <translation>المساعدة</translation>
    </message>
    <message>
        <source>C O R V A N T A</source>
        <extracomment>The product&apos;s name as a heading in spaced capitals; usually kept as it is</extracomment>
        <translation>CORVANTA</translation>
    </message>
</context>
<context>
    <name>TrafficFormat</name>
    <message>
        <source>B</source>
        <extracomment>Units of byte counts, after the number (&quot;1.20 KB&quot;): bytes, then 1024 bytes, 1024² bytes ...</extracomment>
        <translation>بايت</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>ك.ب</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>م.ب</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>ج.ب</translation>
    </message>
    <message>
        <source>TB</source>
        <translation>ت.ب</translation>
    </message>
</context>
<context>
    <name>Tray</name>
    <message>
        <source>%1 did not start</source>
        <translation>لم يبدأ تشغيل %1</translation>
    </message>
</context>
<context>
    <name>WindowsAppBypass</name>
    <message>
        <source>Apps cannot bypass the VPN on Windows: this feature is not available here</source>
        <translation>لا يمكن للتطبيقات تجاوز VPN على Windows: هذه الميزة غير متوفرة هنا</translation>
    </message>
</context>
<context>
    <name>corvanta::AuthController</name>
    <message>
        <source>Success</source>
        <translation>تم بنجاح</translation>
    </message>
    <message>
        <source>Logged In Successfully</source>
        <translation>تم تسجيل الدخول بنجاح</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>فشلت العملية!</translation>
    </message>
    <message>
        <source>Something Went Wrong! Invalid Credentials</source>
        <translation>حدث خطأ ما! بيانات الاعتماد غير صالحة</translation>
    </message>
    <message>
        <source>Cannot reach Corvanta</source>
        <translation>تعذّر الوصول إلى Corvanta</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation>لم يستجب الخادم في الوقت المحدد.</translation>
    </message>
    <message>
        <source>No network connection.</source>
        <translation>لا يوجد اتصال بالشبكة.</translation>
    </message>
    <message>
        <source>The server refused the connection.</source>
        <translation>رفض الخادم الاتصال.</translation>
    </message>
    <message>
        <source>The server answered with an error (%1).</source>
        <translation>ردّ الخادم بخطأ (%1).</translation>
    </message>
    <message>
        <source>The connection to the server failed.</source>
        <translation>فشل الاتصال بالخادم.</translation>
    </message>
</context>
<context>
    <name>corvanta::BypassAppsSettings</name>
    <message>
        <source>%1 did not start</source>
        <translation>لم يبدأ تشغيل %1</translation>
    </message>
</context>
<context>
    <name>corvanta::ConnectSequence</name>
    <message>
        <source>Please choose a location</source>
        <translation>يُرجى اختيار موقع</translation>
    </message>
    <message>
        <source>Authentication Failed!</source>
        <translation>فشلت المصادقة!</translation>
    </message>
    <message>
        <source>Go to profile, log out, and log back in to the app.</source>
        <translation>انتقل إلى الملف الشخصي، وسجّل الخروج، ثم سجّل الدخول إلى التطبيق من جديد.</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>The one button of a message dialog</extracomment>
        <translation>حسنًا</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>تعذّر الاتصال</translation>
    </message>
</context>
<context>
    <name>corvanta::ConnectionController</name>
    <message>
        <source>Connected</source>
        <translation>متصل</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>جارٍ الاتصال…</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <translation>جارٍ إعادة الاتصال…</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>محجوب</translation>
    </message>
    <message>
        <source>Disconnecting…</source>
        <translation>جارٍ قطع الاتصال…</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>غير متصل</translation>
    </message>
    <message>
        <source>Not signed in</source>
        <translation>لم يتم تسجيل الدخول</translation>
    </message>
    <message>
        <source>Connected for %1 (up %2, down %3)</source>
        <extracomment>The command line&apos;s status: %1 the session clock, %2 and %3 the bytes sent and received</extracomment>
        <translation>متصل منذ %1 (إرسال %2، استقبال %3)</translation>
    </message>
    <message>
        <source>Connected to %1 for %2 (up %3, down %4)</source>
        <extracomment>The command line&apos;s status: %1 the place (&quot;United Kingdom, London&quot;), %2 the session clock, %3 and %4 the bytes sent and received</extracomment>
        <translation>متصل بـ %1 منذ %2 (إرسال %3، استقبال %4)</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>جارٍ الاتصال</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <translation>جارٍ الاتصال بـ %1</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>جارٍ إعادة الاتصال</translation>
    </message>
    <message>
        <source>Reconnecting to %1</source>
        <translation>جارٍ إعادة الاتصال بـ %1</translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation>جارٍ قطع الاتصال</translation>
    </message>
    <message>
        <source>Blocked: traffic is blocked until you reconnect or disconnect</source>
        <translation>محجوب: حركة المرور محجوبة حتى تعيد الاتصال أو تقطعه</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>فشل الاتصال</translation>
    </message>
    <message>
        <source>The server could not be reached.</source>
        <translation>تعذّر الوصول إلى الخادم.</translation>
    </message>
</context>
<context>
    <name>corvanta::ConnectionNotifications</name>
    <message>
        <source>Connected to %1</source>
        <extracomment>A desktop notification; %1 is the place and country (&quot;London, United Kingdom&quot;)</extracomment>
        <translation>متصل بـ %1</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>متصل</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>تم قطع الاتصال</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>انقطع الاتصال</translation>
    </message>
    <message>
        <source>Connection lost — traffic is blocked</source>
        <translation>انقطع الاتصال — حركة المرور محجوبة</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <translation>جارٍ إعادة الاتصال…</translation>
    </message>
</context>
<context>
    <name>corvanta::DbusTunnelControl</name>
    <message>
        <source>The tunnel service failed: %1: %2</source>
        <extracomment>%1 is the bus&apos;s error name, %2 its message, both in English</extracomment>
        <translation>فشلت خدمة النفق: %1: %2</translation>
    </message>
    <message>
        <source>The Corvanta tunnel service is not running (%1). Reinstall the corvanta package, or see why with &quot;systemctl status corvanta-tunneld&quot;.</source>
        <extracomment>%1 is the system bus&apos;s reason, in English; keep the command in quotes as it is</extracomment>
        <translation>خدمة نفق Corvanta لا تعمل (%1). أعد تثبيت حزمة corvanta، أو اعرف السبب باستخدام &quot;systemctl status corvanta-tunneld&quot;.</translation>
    </message>
    <message>
        <source>The Corvanta tunnel service does not answer (%1). Reinstall the corvanta package, or see why with &quot;systemctl status corvanta-tunneld&quot;.</source>
        <extracomment>%1 is the system bus&apos;s reason, in English; keep the command in quotes as it is</extracomment>
        <translation>خدمة نفق Corvanta لا تستجيب (%1). أعد تثبيت حزمة corvanta، أو اعرف السبب باستخدام &quot;systemctl status corvanta-tunneld&quot;.</translation>
    </message>
    <message>
        <source>You are not allowed to manage the VPN tunnel: %1</source>
        <extracomment>%1 is the reason given by polkit, in English</extracomment>
        <translation>غير مسموح لك بإدارة نفق VPN: %1</translation>
    </message>
    <message>
        <source>The tunnel service refused the request: %1</source>
        <extracomment>%1 is the tunnel service&apos;s reason, in English</extracomment>
        <translation>رفضت خدمة النفق الطلب: %1</translation>
    </message>
</context>
<context>
    <name>corvanta::Diagnostics</name>
    <message>
        <source>Choose a file name to save to</source>
        <translation>اختر اسم ملف للحفظ فيه</translation>
    </message>
    <message>
        <source>Could not save %1: %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the system&apos;s reason.</extracomment>
        <translation>تعذّر حفظ %1: %2</translation>
    </message>
</context>
<context>
    <name>corvanta::IpController</name>
    <message>
        <source>Error fetching IP</source>
        <extracomment>Shown in place of the public IP address when it could not be looked up</extracomment>
        <translation>خطأ في جلب عنوان IP</translation>
    </message>
</context>
<context>
    <name>corvanta::LocationListModel</name>
    <message>
        <source>%1 ms</source>
        <extracomment>The round trip to a location&apos;s server in milliseconds</extracomment>
        <translation>%1 م.ث</translation>
    </message>
    <message>
        <source>Unreachable</source>
        <translation>تعذّر الوصول</translation>
    </message>
</context>
<context>
    <name>corvanta::LocationsPageState</name>
    <message>
        <source>No location matches &quot;%1&quot;</source>
        <translation>لا يوجد موقع يطابق &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>A location as &quot;country, place&quot;: &quot;Germany, Frankfurt&quot;</extracomment>
        <translation>%1، %2</translation>
    </message>
    <message>
        <source>Latency unknown: this system does not allow the client to ping</source>
        <translation>زمن الاستجابة غير معروف: لا يسمح هذا النظام للعميل بإرسال ping</translation>
    </message>
    <message>
        <source>Measuring…</source>
        <translation>جارٍ القياس…</translation>
    </message>
    <message>
        <source>Latency unknown</source>
        <translation>زمن الاستجابة غير معروف</translation>
    </message>
</context>
<context>
    <name>corvanta::NetworkInfoController</name>
    <message>
        <source>Unknown</source>
        <translation>غير معروف</translation>
    </message>
</context>
<context>
    <name>corvanta::ProtectedStore</name>
    <message>
        <source>Keyring not opened</source>
        <translation>لم يتم فتح حلقة المفاتيح</translation>
    </message>
    <message>
        <source>Your sign-in is kept for this session only: the keyring was not opened</source>
        <translation>سيُحفظ تسجيل دخولك لهذه الجلسة فقط: لم يتم فتح حلقة المفاتيح</translation>
    </message>
</context>
<context>
    <name>corvanta::ProtectionCheck</name>
    <message>
        <source>Checking whether you are protected…</source>
        <translation>جارٍ التحقق مما إذا كنت محميًا…</translation>
    </message>
    <message>
        <source>the tunnel service tells nothing</source>
        <translation>خدمة النفق لا تقدّم أي معلومات</translation>
    </message>
    <message>
        <source>cannot be checked: %1</source>
        <extracomment>%1 says why the tunnel&apos;s state cannot be read.</extracomment>
        <translation>يتعذّر الفحص: %1</translation>
    </message>
    <message>
        <source>the address echo service did not answer</source>
        <translation>لم تستجب خدمة إرجاع العنوان</translation>
    </message>
    <message>
        <source>%1, but the address before connecting is not known</source>
        <extracomment>%1 is an IP address.</extracomment>
        <translation>%1، لكن العنوان قبل الاتصال غير معروف</translation>
    </message>
    <message>
        <source>still %1, the same as before connecting</source>
        <extracomment>%1 is an IP address.</extracomment>
        <translation>لا يزال %1، كما كان قبل الاتصال</translation>
    </message>
    <message>
        <source>%1, not %2 as before connecting</source>
        <extracomment>%1 and %2 are IP addresses.</extracomment>
        <translation>%1، وليس %2 كما كان قبل الاتصال</translation>
    </message>
    <message>
        <source>the system&apos;s DNS is not handed to the tunnel&apos;s DNS server</source>
        <translation>لم يُوجَّه DNS النظام إلى خادم DNS الخاص بالنفق</translation>
    </message>
    <message>
        <source>there is no route to %1</source>
        <extracomment>%1 is the DNS server&apos;s IP address.</extracomment>
        <translation>لا يوجد مسار إلى %1</translation>
    </message>
    <message>
        <source>questions to %1 leave through %2, outside the tunnel</source>
        <extracomment>%1 is the DNS server&apos;s IP address, %2 a network interface outside the tunnel.</extracomment>
        <translation>الاستعلامات الموجّهة إلى %1 تخرج عبر %2، خارج النفق</translation>
    </message>
    <message>
        <source>%1 did not answer through the tunnel</source>
        <extracomment>%1 is the DNS server&apos;s IP address.</extracomment>
        <translation>لم يستجب %1 عبر النفق</translation>
    </message>
    <message>
        <source>answered by %1 through the tunnel, set through %2</source>
        <extracomment>%1 is the DNS server&apos;s IP address, %2 how the system reaches it (such as &quot;systemd-resolved&quot;).</extracomment>
        <translation>أجاب %1 عبر النفق، والإعداد عبر %2</translation>
    </message>
    <message>
        <source>no route outside the tunnel</source>
        <translation>لا يوجد مسار خارج النفق</translation>
    </message>
    <message>
        <source>routed through the tunnel</source>
        <translation>موجَّه عبر النفق</translation>
    </message>
    <message>
        <source>routed outside the tunnel, through %1</source>
        <extracomment>%1 is a network interface of the machine.</extracomment>
        <translation>موجَّه خارج النفق، عبر %1</translation>
    </message>
    <message>
        <source>off</source>
        <translation>معطّل</translation>
    </message>
    <message>
        <source>on, its rules are in place</source>
        <translation>مفعّل، وقواعده مطبّقة</translation>
    </message>
    <message>
        <source>on, but its rules are not in place</source>
        <translation>مفعّل، لكن قواعده غير مطبّقة</translation>
    </message>
</context>
<context>
    <name>corvanta::ProtectionResult</name>
    <message>
        <source>Protected: traffic, DNS and IPv6 go through the VPN</source>
        <translation>محمي: تمر حركة المرور وDNS وIPv6 عبر VPN</translation>
    </message>
    <message>
        <source>Not protected: %1</source>
        <extracomment>%1 lists what failed, such as &quot;DNS goes outside the VPN; IPv6 goes outside the VPN&quot;.</extracomment>
        <translation>غير محمي: %1</translation>
    </message>
</context>
<context>
    <name>corvanta::RemoteControl</name>
    <message>
        <source>Not signed in: sign in in the window first</source>
        <translation>لم يتم تسجيل الدخول: سجّل الدخول في النافذة أولًا</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A failure as the command line prints it: %1 its title, %2 its message</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Gave up after %1 seconds: %2</source>
        <extracomment>The command line&apos;s answer: %1 a number of seconds, %2 the connection&apos;s status</extracomment>
        <translation>توقفت المحاولة بعد %1 ثانية: %2</translation>
    </message>
    <message>
        <source>The running client gave no answer</source>
        <translation>لم يُجب العميل قيد التشغيل</translation>
    </message>
</context>
<context>
    <name>corvanta::Tray</name>
    <message>
        <source>Connect</source>
        <translation>اتصال</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>قطع الاتصال</translation>
    </message>
    <message>
        <source>Show window</source>
        <translation>إظهار النافذة</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>التشغيل عند تسجيل الدخول</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>إنهاء</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>The tray icon&apos;s tooltip: %1 the product&apos;s name, %2 the connection&apos;s state</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Start outside the VPN</source>
        <translation>تشغيل خارج VPN</translation>
    </message>
</context>
<context>
    <name>corvanta::WindowsTunnelControl</name>
    <message>
        <source>Cannot create the folder for the tunnel configuration: %1</source>
        <translation>تعذّر إنشاء مجلد إعدادات النفق: %1</translation>
    </message>
    <message>
        <source>Cannot write the tunnel configuration: %1</source>
        <translation>تعذّر كتابة إعدادات النفق: %1</translation>
    </message>
    <message>
        <source>Cannot restrict the tunnel configuration to administrators: %1</source>
        <translation>تعذّر قصر إعدادات النفق على المسؤولين: %1</translation>
    </message>
    <message>
        <source>The WireGuard program %1 is neither beside the client, nor in Program Files\WireGuard, nor on PATH</source>
        <translation>برنامج WireGuard %1 غير موجود بجوار العميل، ولا في Program Files\WireGuard، ولا في PATH</translation>
    </message>
    <message>
        <source>Cannot check whether the client may manage services: %1</source>
        <translation>تعذّر التحقق مما إذا كان يُسمح للعميل بإدارة الخدمات: %1</translation>
    </message>
    <message>
        <source>The client may not manage Windows services; run it as an administrator (%1: %2)</source>
        <translation>لا يُسمح للعميل بإدارة خدمات Windows؛ شغّله بصلاحيات المسؤول (%1: %2)</translation>
    </message>
    <message>
        <source>The tunnel service could not be installed: %1</source>
        <translation>تعذّر تثبيت خدمة النفق: %1</translation>
    </message>
    <message>
        <source>The tunnel service could not be removed: %1</source>
        <translation>تعذّر إزالة خدمة النفق: %1</translation>
    </message>
</context>
</TS>
