#!/usr/bin/env python3
"""Writes the desktop entry and the AppStream metadata of the game in all its languages.

The game speaks the 27 languages of its dictionaries (localization/LanguageTable.h); so do the
lines a desktop menu and a software centre show of it. The texts are kept here as the
dictionaries' texts are kept in make-dictionaries.py, one block per language with one text a
line in FIELDS order, and written into:

  desktop/com.quillmoor.horsestable.desktop           Name, GenericName, Comment, Keywords
  desktop/com.quillmoor.horsestable.metainfo.xml.in   name, summary, description

The metainfo is a template that CMake fills in (cmake/Desktop.cmake): the version, and the
screenshots, which it lists only when a release names the web address they are published at.

Run from anywhere: python3 tools/make-desktop-files.py
"""

import pathlib
import sys
from xml.sax.saxutils import escape

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT_DIR = ROOT / "desktop"
APP_ID = "com.quillmoor.horsestable"
# The game's one name, the same in every language.
NAME = "Starmane"

# Suffix of the dictionaries, and the locale the desktop and AppStream know it by; English
# (United States) is the untranslated text.
LANGUAGES = [
    ("EN", None), ("UK", "en_GB"), ("RU", "ru"), ("FR", "fr"), ("AR", "es_AR"),
    ("MX", "es_MX"), ("BR", "pt_BR"), ("PT", "pt"), ("NL", "nl"), ("ZH", "zh_CN"), ("DE", "de"),
    ("ES", "es"), ("IT", "it"), ("JA", "ja"), ("PL", "pl"), ("SV", "sv"), ("TR", "tr"),
    ("KO", "ko"), ("ARA", "ar"), ("MS", "ms"), ("TH", "th"), ("DA", "da"), ("FI", "fi"),
    ("HU", "hu"), ("NB", "nb"), ("HI", "hi"), ("CS", "cs"),
]

# What each line of a block is. The keywords end in ";" as the desktop entry lists them.
FIELDS = ["generic_name", "comment", "keywords", "summary", "description_1", "description_2"]

# Pictures of docs/screenshots/ shown by software centres, with their captions.
SCREENSHOTS = [
    ("game-title.png", "The title screen"),
    ("game-level1.png", "Feeding the horses"),
    ("dressup-dressed.png", "Dressing up the horse"),
    ("game-final.png", "The keepsake picture"),
]

# French typography puts a no-break space before ":", ";", "!" and "?": written here as a
# plain space and turned into one on output.
TEXTS = {}

TEXTS["EN"] = """
Horse care game
Feed, water, wash and dress the horses of your stable
horse;pony;stable;children;dress-up;
Look after a stable of horses
A free game for children: look after the horses of your stable. Each horse asks for food, water or a wash; bring it the right thing before its time runs out. After four care levels, dress your horse up with a saddle, a hat and a new mane, and save a picture of it as a keepsake.
The game shows advertisements. At the first start, a grown-up decides about personalized ads.
"""

# British English differs from the American in one spelling here.
TEXTS["UK"] = TEXTS["EN"].replace("personalized", "personalised")

TEXTS["RU"] = """
Игра про уход за лошадьми
Корми, пои, мой и наряжай лошадей в своей конюшне
лошадь;пони;конюшня;дети;наряды;
Ухаживай за лошадьми в конюшне
Бесплатная игра для детей: ухаживай за лошадьми в своей конюшне. Каждая лошадь просит еды, воды или хочет помыться — принеси ей то, что нужно, пока не вышло время. После четырёх уровней ухода наряди свою лошадь — седло, шляпа и новая грива — и сохрани её портрет на память.
В игре показывается реклама. При первом запуске взрослый решает, можно ли показывать персонализированную рекламу.
"""

TEXTS["FR"] = """
Jeu de soins aux chevaux
Nourris, abreuve, lave et habille les chevaux de ton écurie
cheval;poney;écurie;enfants;habillage;
Prends soin des chevaux de ton écurie
Un jeu gratuit pour les enfants : prends soin des chevaux de ton écurie. Chaque cheval demande à manger, à boire ou un bain ; apporte-lui ce qu'il lui faut avant la fin du temps. Après quatre niveaux de soins, habille ton cheval avec une selle, un chapeau et une nouvelle crinière, et garde sa photo en souvenir.
Le jeu affiche des publicités. Au premier lancement, un adulte décide des publicités personnalisées.
"""

TEXTS["AR"] = """
Juego de cuidar caballos
Alimentá, dale de beber, bañá y vestí a los caballos de tu establo
caballo;petiso;establo;chicos;vestir;
Cuidá a los caballos de tu establo
Un juego gratis para chicos: cuidá a los caballos de tu establo. Cada caballo pide comida, agua o un baño; llevale lo que necesita antes de que se termine el tiempo. Después de cuatro niveles de cuidados, vestí a tu caballo con una montura, un sombrero y una crin nueva, y guardá su foto de recuerdo.
El juego muestra publicidad. La primera vez que se abre, un adulto decide sobre los anuncios personalizados.
"""

TEXTS["MX"] = """
Juego de cuidar caballos
Alimenta, da de beber, baña y viste a los caballos de tu establo
caballo;pony;establo;niños;vestir;
Cuida a los caballos de tu establo
Un juego gratis para niños: cuida a los caballos de tu establo. Cada caballo pide comida, agua o un baño; llévale lo que necesita antes de que se acabe el tiempo. Después de cuatro niveles de cuidados, viste a tu caballo con una silla de montar, un sombrero y una crin nueva, y guarda su foto de recuerdo.
El juego muestra anuncios. La primera vez que se abre, un adulto decide sobre los anuncios personalizados.
"""

TEXTS["BR"] = """
Jogo de cuidar de cavalos
Alimente, dê água, dê banho e vista os cavalos do seu estábulo
cavalo;pônei;estábulo;crianças;vestir;
Cuide dos cavalos do seu estábulo
Um jogo grátis para crianças: cuide dos cavalos do seu estábulo. Cada cavalo pede comida, água ou um banho; leve para ele o que ele precisa antes que o tempo acabe. Depois de quatro fases de cuidados, vista seu cavalo com uma sela, um chapéu e uma crina nova, e guarde uma foto dele de lembrança.
O jogo mostra anúncios. Na primeira vez que é aberto, um adulto decide sobre os anúncios personalizados.
"""

TEXTS["PT"] = """
Jogo de cuidar de cavalos
Alimenta, dá de beber, lava e veste os cavalos da tua cavalariça
cavalo;pónei;cavalariça;crianças;vestir;
Cuida dos cavalos da tua cavalariça
Um jogo gratuito para crianças: cuida dos cavalos da tua cavalariça. Cada cavalo pede comida, água ou um banho; leva-lhe o que ele precisa antes que o tempo acabe. Depois de quatro níveis de cuidados, veste o teu cavalo com uma sela, um chapéu e uma crina nova, e guarda uma fotografia dele como recordação.
O jogo mostra anúncios. No primeiro arranque, um adulto decide sobre os anúncios personalizados.
"""

TEXTS["NL"] = """
Paardenverzorgingsspel
Voer, drenk, was en verkleed de paarden in je stal
paard;pony;stal;kinderen;verkleden;
Zorg voor de paarden in je stal
Een gratis spel voor kinderen: zorg voor de paarden in je stal. Elk paard vraagt om eten, water of een wasbeurt; breng het wat het nodig heeft voordat de tijd om is. Na vier verzorgingslevels verkleed je je paard met een zadel, een hoed en nieuwe manen, en bewaar je er een foto van als aandenken.
Het spel toont advertenties. Bij de eerste start beslist een volwassene over gepersonaliseerde advertenties.
"""

TEXTS["ZH"] = """
照顾马儿的游戏
给马厩里的马儿喂食、喂水、洗澡和打扮
马;小马;马厩;儿童;换装;
照顾马厩里的马儿
一款免费的儿童游戏：照顾你马厩里的马儿。每匹马都会要吃的、要喝水或者要洗澡，在时间用完之前把它需要的东西拿给它。完成四个照料关卡后，给你的马配上马鞍、戴上帽子、换上新的鬃毛，再把它的照片保存下来作纪念。
游戏中会显示广告。首次启动时，由大人决定是否允许个性化广告。
"""

TEXTS["DE"] = """
Pferdepflegespiel
Füttere, tränke, wasche und verkleide die Pferde in deinem Stall
Pferd;Pony;Stall;Kinder;Verkleiden;
Kümmere dich um die Pferde im Stall
Ein kostenloses Spiel für Kinder: Kümmere dich um die Pferde in deinem Stall. Jedes Pferd wünscht sich Futter, Wasser oder eine Wäsche – bring ihm das Richtige, bevor die Zeit abläuft. Nach vier Pflegelevels verkleidest du dein Pferd mit Sattel, Hut und neuer Mähne und speicherst ein Bild davon als Andenken.
Das Spiel zeigt Werbung. Beim ersten Start entscheidet ein Erwachsener über personalisierte Werbung.
"""

TEXTS["ES"] = """
Juego de cuidar caballos
Alimenta, da de beber, lava y viste a los caballos de tu cuadra
caballo;poni;cuadra;niños;vestir;
Cuida de los caballos de tu cuadra
Un juego gratuito para niños: cuida de los caballos de tu cuadra. Cada caballo pide comida, agua o un baño; llévale lo que necesita antes de que se acabe el tiempo. Tras cuatro niveles de cuidados, viste a tu caballo con una silla de montar, un sombrero y una crin nueva, y guarda su foto como recuerdo.
El juego muestra anuncios. En el primer inicio, una persona adulta decide sobre los anuncios personalizados.
"""

TEXTS["IT"] = """
Gioco per prendersi cura dei cavalli
Dai da mangiare e da bere, lava e vesti i cavalli della tua scuderia
cavallo;pony;scuderia;bambini;vestire;
Prenditi cura dei cavalli della scuderia
Un gioco gratuito per bambini: prenditi cura dei cavalli della tua scuderia. Ogni cavallo chiede cibo, acqua o un bagno; portagli quello che gli serve prima che il tempo finisca. Dopo quattro livelli di cure, vesti il tuo cavallo con una sella, un cappello e una criniera nuova, e salva una sua foto come ricordo.
Il gioco mostra pubblicità. Al primo avvio, un adulto decide sugli annunci personalizzati.
"""

TEXTS["JA"] = """
馬のお世話ゲーム
馬小屋の馬たちにごはんや水をあげて、洗って、おしゃれさせよう
馬;ポニー;馬小屋;子ども;着せ替え;
馬小屋の馬たちのお世話をしよう
子ども向けの無料ゲームです。馬小屋の馬たちのお世話をしましょう。馬はそれぞれ、ごはんや水、お風呂をおねだりします。時間がなくなる前に、ほしいものを持っていってあげましょう。4つのお世話レベルのあとは、くら、ぼうし、新しいたてがみで馬をおしゃれにして、記念に写真を保存できます。
このゲームには広告が表示されます。初めて起動したときに、パーソナライズ広告について大人が決めます。
"""

TEXTS["PL"] = """
Gra o opiece nad końmi
Karm, poj, myj i przebieraj konie w swojej stajni
koń;kucyk;stajnia;dzieci;przebieranki;
Opiekuj się końmi w swojej stajni
Darmowa gra dla dzieci: opiekuj się końmi w swojej stajni. Każdy koń prosi o jedzenie, wodę albo kąpiel – przynieś mu to, czego potrzebuje, zanim skończy się czas. Po czterech poziomach opieki wystrój swojego konia siodłem, kapeluszem i nową grzywą, a potem zapisz jego zdjęcie na pamiątkę.
W grze wyświetlane są reklamy. Przy pierwszym uruchomieniu osoba dorosła decyduje o reklamach spersonalizowanych.
"""

TEXTS["SV"] = """
Hästskötselspel
Ge mat och vatten, tvätta och klä ut hästarna i ditt stall
häst;ponny;stall;barn;utklädning;
Ta hand om hästarna i ditt stall
Ett gratis spel för barn: ta hand om hästarna i ditt stall. Varje häst ber om mat, vatten eller en tvätt – ge den det den behöver innan tiden tar slut. Efter fyra skötselnivåer klär du ut din häst med sadel, hatt och ny man, och sparar en bild av den som minne.
Spelet visar reklam. Vid första starten bestämmer en vuxen om anpassad reklam.
"""

TEXTS["TR"] = """
At bakım oyunu
Ahırındaki atları besle, sula, yıka ve giydir
at;midilli;ahır;çocuklar;giydirme;
Ahırındaki atlara bak
Çocuklar için ücretsiz bir oyun: ahırındaki atlarla ilgilen. Her at yiyecek, su ya da banyo ister; süre dolmadan ona ihtiyacı olanı getir. Dört bakım seviyesinden sonra atını eyer, şapka ve yeni bir yeleyle süsle ve resmini hatıra olarak kaydet.
Oyunda reklamlar gösterilir. İlk açılışta kişiselleştirilmiş reklamlara bir yetişkin karar verir.
"""

TEXTS["KO"] = """
말 돌보기 게임
마구간의 말들에게 먹이와 물을 주고, 씻기고, 꾸며 주세요
말;조랑말;마구간;어린이;옷 입히기;
마구간의 말들을 돌봐 주세요
어린이를 위한 무료 게임입니다. 마구간의 말들을 돌봐 주세요. 말들은 저마다 먹이나 물, 목욕을 원해요. 시간이 다 되기 전에 필요한 것을 가져다주세요. 네 개의 돌보기 레벨을 마치면 안장과 모자, 새 갈기로 말을 꾸미고 기념 사진으로 저장할 수 있어요.
이 게임에는 광고가 표시됩니다. 처음 실행할 때 맞춤형 광고에 대해 어른이 결정합니다.
"""

TEXTS["ARA"] = """
لعبة العناية بالخيول
أطعم خيول إسطبلك واسقها واغسلها وألبسها
حصان;مهر;إسطبل;أطفال;تلبيس;
اعتنِ بخيول إسطبلك
لعبة مجانية للأطفال: اعتنِ بالخيول في إسطبلك. يطلب كل حصان طعامًا أو ماءً أو حمّامًا، فأحضر له ما يحتاجه قبل أن ينتهي الوقت. بعد أربعة مستويات من العناية، ألبس حصانك سرجًا وقبعة وعُرفًا جديدًا، واحفظ صورته للذكرى.
تعرض اللعبة إعلانات. عند التشغيل الأول، يقرر شخص بالغ بشأن الإعلانات المخصصة.
"""

TEXTS["MS"] = """
Permainan menjaga kuda
Beri makan, beri minum, mandikan dan hiaskan kuda di kandang anda
kuda;kuda padi;kandang kuda;kanak-kanak;hias;
Jaga kuda di kandang anda
Permainan percuma untuk kanak-kanak: jaga kuda di kandang anda. Setiap kuda meminta makanan, air atau mandi; bawakan apa yang diperlukannya sebelum masa tamat. Selepas empat tahap penjagaan, hiaskan kuda anda dengan pelana, topi dan surai baharu, kemudian simpan gambarnya sebagai kenangan.
Permainan ini memaparkan iklan. Pada permulaan pertama, orang dewasa membuat keputusan tentang iklan yang diperibadikan.
"""

TEXTS["TH"] = """
เกมดูแลม้า
ให้อาหาร ให้น้ำ อาบน้ำ และแต่งตัวให้ม้าในคอกของคุณ
ม้า;ม้าแคระ;คอกม้า;เด็ก;แต่งตัว;
ดูแลม้าในคอกของคุณ
เกมฟรีสำหรับเด็ก: ดูแลม้าในคอกของคุณ ม้าแต่ละตัวจะขออาหาร น้ำ หรืออยากอาบน้ำ นำสิ่งที่มันต้องการไปให้ก่อนหมดเวลา หลังจากผ่านด่านดูแลม้าสี่ด่าน แต่งตัวม้าของคุณด้วยอานม้า หมวก และแผงคอใหม่ แล้วบันทึกรูปของมันไว้เป็นที่ระลึก
เกมนี้มีโฆษณา เมื่อเปิดเกมครั้งแรก ผู้ใหญ่จะเป็นผู้ตัดสินใจเรื่องโฆษณาที่ปรับให้เหมาะกับผู้ใช้
"""

TEXTS["DA"] = """
Hestepasningsspil
Giv mad og vand, vask og klæd hestene i din stald ud
hest;pony;stald;børn;udklædning;
Pas hestene i din stald
Et gratis spil for børn: pas hestene i din stald. Hver hest beder om mad, vand eller en vask – giv den det, den har brug for, før tiden løber ud. Efter fire pasningsniveauer klæder du din hest ud med sadel, hat og ny manke og gemmer et billede af den som minde.
Spillet viser reklamer. Ved første start bestemmer en voksen, om reklamerne må være personlige.
"""

TEXTS["FI"] = """
Hevostenhoitopeli
Ruoki, juota, pese ja koristele tallisi hevoset
hevonen;poni;talli;lapset;pukeminen;
Hoida tallisi hevosia
Ilmainen peli lapsille: hoida tallisi hevosia. Jokainen hevonen pyytää ruokaa, vettä tai pesua – vie sille, mitä se tarvitsee, ennen kuin aika loppuu. Neljän hoitotason jälkeen saat koristella hevosesi satulalla, hatulla ja uudella harjalla ja tallentaa siitä kuvan muistoksi.
Pelissä näytetään mainoksia. Ensimmäisellä käynnistyskerralla aikuinen päättää kohdennetuista mainoksista.
"""

TEXTS["HU"] = """
Lóápolós játék
Etesd, itasd, fürdesd és öltöztesd fel az istállód lovait
ló;póni;istálló;gyerekek;öltöztetés;
Gondozd az istállód lovait
Ingyenes játék gyerekeknek: gondozd az istállód lovait. Minden ló enni, inni vagy fürdeni szeretne – vidd oda neki, amire szüksége van, mielőtt lejár az idő. Négy gondozási szint után díszítsd fel a lovadat nyereggel, kalappal és új sörénnyel, és mentsd el a képét emlékbe.
A játék reklámokat jelenít meg. Az első indításkor egy felnőtt dönt a személyre szabott hirdetésekről.
"""

TEXTS["NB"] = """
Hestestellspill
Gi mat og vann, vask og kle ut hestene i stallen din
hest;ponni;stall;barn;utkledning;
Stell hestene i stallen din
Et gratis spill for barn: stell hestene i stallen din. Hver hest ber om mat, vann eller vask – gi den det den trenger før tiden er ute. Etter fire stellenivåer kler du ut hesten din med sal, hatt og ny manke, og lagrer et bilde av den som minne.
Spillet viser reklame. Ved første oppstart bestemmer en voksen om reklamen kan være personlig tilpasset.
"""

TEXTS["HI"] = """
घोड़ों की देखभाल का खेल
अपने अस्तबल के घोड़ों को खाना-पानी दो, नहलाओ और सजाओ
घोड़ा;टट्टू;अस्तबल;बच्चे;सजाना;
अपने अस्तबल के घोड़ों की देखभाल करो
बच्चों के लिए एक मुफ़्त खेल: अपने अस्तबल के घोड़ों की देखभाल करो। हर घोड़ा खाना, पानी या नहाना माँगता है; समय खत्म होने से पहले उसे सही चीज़ लाकर दो। देखभाल के चार स्तरों के बाद अपने घोड़े को काठी, टोपी और नए अयाल से सजाओ, और उसकी तस्वीर यादगार के रूप में सहेज लो।
इस खेल में विज्ञापन दिखाए जाते हैं। पहली बार शुरू करने पर कोई बड़ा तय करता है कि निजीकृत विज्ञापन दिखें या नहीं।
"""

TEXTS["CS"] = """
Hra o péči o koně
Krm, napájej, umývej a zdob koně ve své stáji
kůň;poník;stáj;děti;oblékání;
Starej se o koně ve své stáji
Hra zdarma pro děti: starej se o koně ve své stáji. Každý kůň si řekne o jídlo, vodu nebo koupel – přines mu, co potřebuje, než vyprší čas. Po čtyřech úrovních péče ozdobíš svého koně sedlem, kloboukem a novou hřívou a uložíš si jeho obrázek na památku.
Hra zobrazuje reklamy. Při prvním spuštění rozhodne dospělý o personalizovaných reklamách.
"""


def texts(suffix):
    lines = TEXTS[suffix].strip("\n").split("\n")
    if len(lines) != len(FIELDS):
        sys.exit(f"{suffix}: {len(lines)} lines, {len(FIELDS)} expected")
    values = dict(zip(FIELDS, lines))
    for field, text in values.items():
        if not text or text != text.strip():
            sys.exit(f"{suffix}: bad text for {field}: {text!r}")
    if not values["keywords"].endswith(";") or ";;" in values["keywords"]:
        sys.exit(f"{suffix}: keywords must be a list ending in ';': {values['keywords']!r}")
    if suffix == "FR":
        values = {k: v.replace(" :", "\u00a0:").replace(" ;", "\u00a0;")
                  .replace(" !", "\u00a0!").replace(" ?", "\u00a0?") for k, v in values.items()}
    return values


def desktop_entry():
    lines = ["[Desktop Entry]", "Type=Application", f"Name={NAME}"]
    lines += [f"Name[{locale}]={NAME}" for _, locale in LANGUAGES if locale]
    for key, field in [("GenericName", "generic_name"), ("Comment", "comment"),
                       ("Keywords", "keywords")]:
        for suffix, locale in LANGUAGES:
            lines.append(f"{key}{f'[{locale}]' if locale else ''}={texts(suffix)[field]}")
    lines += [
        "Exec=horsestable",
        f"Icon={APP_ID}",
        "Terminal=false",
        "Categories=Game;KidsGame;Simulation;",
    ]
    return "".join(line + "\n" for line in lines)


def tagged(element, field, indent):
    out = []
    for suffix, locale in LANGUAGES:
        lang = f' xml:lang="{locale}"' if locale else ""
        out.append(f"{indent}<{element}{lang}>{escape(texts(suffix)[field])}</{element}>")
    return out


def metainfo():
    out = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        "<!-- What the desktop's software centre shows of the game, written by",
        "     tools/make-desktop-files.py. CMake fills in the version and lists the screenshots",
        "     only when a release names the web address they are published at. -->",
        '<component type="desktop-application">',
        f"  <id>{APP_ID}</id>",
        "  <metadata_license>CC0-1.0</metadata_license>",
        "  <project_license>LicenseRef-proprietary</project_license>",
        f"  <name>{NAME}</name>",
    ]
    out += tagged("summary", "summary", "  ")
    out += ["  <developer_name>Quillmoor</developer_name>", "  <description>"]
    out += tagged("p", "description_1", "    ")
    out += tagged("p", "description_2", "    ")
    out += [
        "  </description>",
        f'  <launchable type="desktop-id">{APP_ID}.desktop</launchable>',
        "  <categories>",
        "    <category>Game</category>",
        "    <category>KidsGame</category>",
        "  </categories>",
        '  <content_rating type="oars-1.1">',
        '    <content_attribute id="money-advertising">moderate</content_attribute>',
        '    <content_attribute id="social-info">mild</content_attribute>',
        "  </content_rating>",
        "  <supports>",
        "    <control>pointing</control>",
        "    <control>keyboard</control>",
        "    <control>touch</control>",
        "  </supports>",
        "  <!-- screenshots: listed by CMake when HS_SCREENSHOT_BASE names their web address -->",
        "  <screenshots>",
    ]
    for index, (file, caption) in enumerate(SCREENSHOTS):
        out.append('    <screenshot type="default">' if index == 0 else "    <screenshot>")
        out += [f"      <caption>{escape(caption)}</caption>",
                f"      <image>@HS_SCREENSHOT_BASE@{file}</image>", "    </screenshot>"]
    out += [
        "  </screenshots>",
        "  <!-- end of screenshots -->",
        "  <releases>",
        '    <release version="@PROJECT_VERSION@" date="2026-12-24"/>',
        "  </releases>",
        "</component>",
    ]
    return "".join(line + "\n" for line in out)


def main():
    for suffix, _ in LANGUAGES:
        texts(suffix)
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    (OUT_DIR / f"{APP_ID}.desktop").write_text(desktop_entry(), encoding="utf-8")
    (OUT_DIR / f"{APP_ID}.metainfo.xml.in").write_text(metainfo(), encoding="utf-8")
    print(f"wrote the desktop entry and the metainfo in {len(LANGUAGES)} languages")


if __name__ == "__main__":
    main()
