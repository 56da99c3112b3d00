#!/usr/bin/env python3
"""Writes the dictionary files of the game and of the cross-promotion client.

Each of the 27 languages gets one file per dictionary in localization/dictionaries/, named by
its resource: LocalizationGAMETITLE_<SUFFIX>.txt and LocTALLYBIRD_<SUFFIX>.txt. The files are
UTF-8 with a byte-order mark, CR LF line ends, one KEY=TEXT entry a line, and close with the
comment line the parser relies on. A backslash in a text is a line break in the game.

Run from anywhere: python3 tools/make-dictionaries.py
"""

import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT_DIR = ROOT / "localization" / "dictionaries"
CLOSING_LINE = "// end of document DO NOT REMOVE THAT LINE"

# Suffix, language name shown in the header comment, in registration order.
LANGUAGES = [
    ("EN", "english (en_us)"), ("UK", "english (en_uk)"), ("RU", "русский"),
    ("FR", "français"), ("AR", "español (Argentina)"), ("MX", "español (México)"),
    ("BR", "português (Brasil)"), ("PT", "português (Portugal)"), ("NL", "nederlands"),
    ("ZH", "中文"), ("DE", "deutsch"), ("ES", "español (España)"), ("IT", "italiano"),
    ("JA", "日本語"), ("PL", "język polski"), ("SV", "svenska"), ("TR", "türkçe"),
    ("KO", "한국어"), ("ARA", "العربية"), ("MS", "bahasa Melayu"), ("TH", "ไทย"),
    ("DA", "dansk"), ("FI", "suomi"), ("HU", "magyar"), ("NB", "norsk bokmål"),
    ("HI", "हिन्दी"), ("CS", "čeština"),
]

# Keys of the game's files in file order. "IDS_TR_COOKING GAMES" is spelt with a space in the
# files, not like its constant; the French file spells it differently again (see below).
GAME_KEYS = [
    "IDS_TR_PLAY", "IDS_TR_MORE_GAMES", "IDS_TR_NEXT", "IDS_TR_SKIP", "IDS_TR_PLAY_MORE",
    "IDS_TR_SHOW", "IDS_TR_RESET", "IDS_TR_REPLAY", "IDS_TR_PRINT", "IDS_TR_SAVE",
    "IDS_TR_MORE_GIRL_GAMES", "IDS_TR_HELP", "IDS_TR_MENU", "IDS_TR_START", "IDS_TR_TIME",
    "IDS_TR_SCORE", "IDS_TR_HINT", "IDS_TR_HINTS", "IDS_TR_COOKING GAMES",
    "IDS_TR_DRESS_UP_GAMES", "IDS_TR_TIMES_UP", "IDS_TR_WELL_DONE", "IDS_TR_BACK",
    "IDS_TR_TRY_AGAIN", "IDS_TR_ON", "IDS_TR_OFF", "IDS_TR_DONE", "IDS_TR_PLAY_AGAIN",
    "IDS_TR_HAPPINESS_BAR", "IDS_TR_RANDOM", "IDS_TR_RATE_US", "IDS_TR_RATE_AND_COMMENT",
    "IDS_TR_RATE_NOW", "IDS_TR_NOT_NOW", "IDS_TR_DO_NOT_ASK_AGAIN", "IDS_TR_WALLPAPER_SUCCESS",
    "IDS_TR_WALLPAPER_SAVED", "IDS_TR_LOADING", "IDS_TR_PLEASE_WAIT", "IDS_TR_EXIT_THE_GAME",
    "IDS_TR_YES", "IDS_TR_NO", "IDS_TR_RESUME_THE_GAME", "IDS_TR_LEAVE_THE_GAME",
    "IDS_TR_TAP_HERE_TO_RESUME", "IDS_TR_TAP", "IDS_TR_LEVEL", "IDS_TR_RATE_DO_YOU_LIKE_THIS_GAME",
    "IDS_TR_RATE_SORRY_TEXT", "IDS_TR_RATE_LEAVE_YOUR_MESSAGE", "IDS_TR_CANCEL", "IDS_TR_SEND",
    "IDS_TR_THANK_YOU", "IDS_TR_RATE_US_IF_YOU_LIKE_THIS_GAME", "IDS_TR_RATE_SEND_COMMENT",
    "IDS_TR_RATE_TYPE_YOUR_MESSAGE", "IDS_TR_HISTORY", "IDS_TR_LOAD", "IDS_TR_WALLPAPER",
    "IDS_TR_PHOTO_ALBUM", "IDS_TR_OK", "IDS_TR_CLOSE", "IDS_TR_EASY", "IDS_TR_HARD",
    "IDS_TR_MEDIUM", "IDS_TR_CHOOSE_A_SLOT", "IDS_TR_CONTINUE", "IDS_TR_STORE", "IDS_TR_MARKET",
    "IDS_TR_CHOOSE_AN_IMAGE", "IDS_TR_BACKGROUND", "IDS_TR_FANTASTIC", "IDS_TR_FABULOUS",
    "IDS_TR_GREAT_JOB", "IDS_TR_VERY_GOOD", "IDS_TR_NICE", "IDS_TR_AMAZING", "IDS_TR_AWESOME",
    "IDS_TR_EXCELLENT", "IDS_TR_GREAT_WORK", "IDS_TR_VERY_NICE", "IDS_TR_OVERWRITE",
    "IDS_TR_BEST_SCORE", "IDS_TR_WORLD_RANKING", "IDS_TR_RANK", "IDS_TR_NEWBIE", "IDS_TR_ROCKY",
    "IDS_TR_VETERAN", "IDS_TR_MASTER", "IDS_TR_GOD", "IDS_TR_SUPER_GOD",
    "IDS_TR_AVAILABLE_MINIGAMES", "IDS_TR_CONGRATULATIONS", "IDS_TR_GAME_OVER", "IDS_TR_TRASH",
    "IDS_TR_PAUSE", "IDS_TR_GOAL", "IDS_TR_TARGET", "IDS_TR_CHOOSE_MODE", "IDS_TR_CHOOSE_LEVEL",
    "IDS_TR_CHOOSE_RECIPE", "IDS_TR_TAP_TO_EAT", "IDS_TR_ARCADE_MODE", "IDS_TR_STEP",
    "IDS_TR_BUY", "IDS_TR_TOTAL_EARNINGS", "IDS_TR_COINS", "IDS_TR_SECONDS", "IDS_TR_EARNINGS",
    "IDS_TR_BUY_TIME", "IDS_TR_DAY", "IDS_TR_NEW_ITEM", "IDS_TR_ARE_YOU_SURE",
    "IDS_TR_GOAL_OF_THE_DAY", "IDS_TR_INSTRUCTIONS", "IDS_TR_WRONG", "IDS_TR_COMPLETED",
    "IDS_TR_COOKING", "IDS_TR_FACTORY", "IDS_TR_DECORATING", "IDS_TR_SHOP", "IDS_TR_FREE",
    "IDS_TR_ARCADE", "IDS_TR_STATS",
] + [f"IDS_TR_STORY_{n}" for n in range(1, 17)]  # the story of the maker's baking title

# Why a picture could not be kept, the second line of the gallery's error message. Appended to
# every game file after the texts above, one tuple a language in this order.
SAVE_FAILURE_KEYS = ["IDS_TR_NOT_ENOUGH_FREE_SPACE_ON_DISK", "IDS_TR_FOLDER_CANNOT_BE_WRITTEN",
                     "IDS_TR_FOLDER_NOT_FOUND", "IDS_TR_SOMETHING_WENT_WRONG"]
SAVE_FAILURES = {
    "EN": ("there is no room left on the disk.", "this folder cannot be written to.",
           "the folder cannot be found.", "something went wrong, please try again."),
    "RU": ("на диске не осталось места.", "в эту папку нельзя записывать.", "папка не найдена.",
           "что-то пошло не так, попробуй ещё раз."),
    "FR": ("il n'y a plus de place sur le disque.", "impossible d'écrire dans ce dossier.",
           "le dossier est introuvable.", "un problème est survenu, réessaie."),
    "AR": ("no queda espacio en el disco.", "no se puede escribir en esta carpeta.",
           "no se encuentra la carpeta.", "algo salió mal, intentalo de nuevo."),
    "MX": ("no queda espacio en el disco.", "no se puede escribir en esta carpeta.",
           "no se encuentra la carpeta.", "algo salió mal, inténtalo de nuevo."),
    "BR": ("não há mais espaço no disco.", "não é possível gravar nesta pasta.",
           "a pasta não foi encontrada.", "algo deu errado, tente de novo."),
    "PT": ("já não há espaço no disco.", "não é possível gravar nesta pasta.",
           "a pasta não foi encontrada.", "algo correu mal, tenta outra vez."),
    "NL": ("er is geen ruimte meer op de schijf.", "in deze map kan niet worden geschreven.",
           "de map is niet gevonden.", "er ging iets mis, probeer het opnieuw."),
    "ZH": ("磁盘空间已满。", "无法写入此文件夹。", "找不到该文件夹。", "出了点问题，请再试一次。"),
    "DE": ("auf dem Datenträger ist kein Platz mehr.", "in diesen Ordner kann nicht geschrieben werden.",
           "der Ordner wurde nicht gefunden.", "etwas ist schiefgelaufen, versuch es noch einmal."),
    "ES": ("no queda espacio en el disco.", "no se puede escribir en esta carpeta.",
           "no se encuentra la carpeta.", "algo ha salido mal, inténtalo de nuevo."),
    "IT": ("non c'è più spazio sul disco.", "non si può scrivere in questa cartella.",
           "la cartella non è stata trovata.", "qualcosa è andato storto, riprova."),
    "JA": ("ディスクの空きがありません。", "このフォルダーには保存できません。",
           "フォルダーが見つかりません。", "うまくいきませんでした。もう一度ためしてね。"),
    "PL": ("na dysku nie ma już miejsca.", "nie można zapisywać w tym folderze.",
           "nie znaleziono folderu.", "coś poszło nie tak, spróbuj jeszcze raz."),
    "SV": ("det finns inget utrymme kvar på disken.", "det går inte att skriva i den här mappen.",
           "mappen hittades inte.", "något gick fel, försök igen."),
    "TR": ("diskte yer kalmadı.", "bu klasöre yazılamıyor.", "klasör bulunamadı.",
           "bir şeyler ters gitti, tekrar dene."),
    "KO": ("디스크에 남은 공간이 없어요.", "이 폴더에는 저장할 수 없어요.", "폴더를 찾을 수 없어요.",
           "문제가 생겼어요. 다시 해 보세요."),
    "ARA": ("لم تعد هناك مساحة على القرص.", "لا يمكن الكتابة في هذا المجلد.",
            "تعذّر العثور على المجلد.", "حدث خطأ ما، حاول مرة أخرى."),
    "MS": ("tiada ruang lagi pada cakera.", "folder ini tidak boleh ditulis.",
           "folder tidak dijumpai.", "ada yang tidak kena, cuba lagi."),
    "TH": ("พื้นที่ในดิสก์เต็มแล้ว", "ไม่สามารถบันทึกลงในโฟลเดอร์นี้ได้", "ไม่พบโฟลเดอร์",
           "มีบางอย่างผิดพลาด ลองอีกครั้งนะ"),
    "DA": ("der er ikke mere plads på disken.", "der kan ikke skrives i denne mappe.",
           "mappen blev ikke fundet.", "noget gik galt, prøv igen."),
    "FI": ("levyllä ei ole enää tilaa.", "tähän kansioon ei voi kirjoittaa.", "kansiota ei löydy.",
           "jokin meni pieleen, yritä uudelleen."),
    "HU": ("nincs több hely a lemezen.", "ebbe a mappába nem lehet írni.", "a mappa nem található.",
           "valami hiba történt, próbáld újra."),
    "NB": ("det er ikke mer plass på disken.", "det går ikke an å skrive i denne mappen.",
           "fant ikke mappen.", "noe gikk galt, prøv igjen."),
    "HI": ("डिस्क में जगह नहीं बची है।", "इस फ़ोल्डर में लिखा नहीं जा सकता।", "फ़ोल्डर नहीं मिला।",
           "कुछ गड़बड़ हो गई, फिर से कोशिश करो।"),
    "CS": ("na disku už není místo.", "do této složky nelze zapisovat.", "složka nebyla nalezena.",
           "něco se pokazilo, zkus to znovu."),
}
SAVE_FAILURES["UK"] = SAVE_FAILURES["EN"]

# The French file carries the cooking-games text under the underscore spelling followed by a
# space, so that neither the constant nor the spaced key finds a text there either.
FRENCH_COOKING_GAMES_KEY = "IDS_TR_COOKING_GAMES "

TALLYBIRD_KEYS = ["IDS_TR_NEW", "IDS_TR_INSTALL", "IDS_TR_MORE_GAMES"]

# Game texts, one a line in GAME_KEYS order. French typography puts a no-break space before
# "!" and "?": written here as a plain space and turned into one on output.
GAME = {}
TALLYBIRD = {}

GAME["EN"] = """
play
more games
next
skip
play more
show
reset
replay
print
save
more girl games
help
menu
start
time
score
hint
hints
cooking games
dress up games
time's up!
well done!
back
try again
on
off
done
play again
happiness bar
random
rate us
rate and/or comment this game if you like it!
rate now
not now
don't ask again
wallpaper set successfully!
wallpaper saved!
loading...
please wait...
exit the game?
yes
no
resume the game
leave the game
tap here\\to resume
tap
level
do you like\\this game?
we're sorry to hear that!\\please tell us how to make the game better.
leave your message
cancel
send
thank you!
if you like this game,\\please rate us!
send comment
type your message here
history
load
wallpaper
photo album
ok
close
easy
hard
medium
choose a slot
continue
store
market
choose an image
background
fantastic!
fabulous!
great job!
very good!
nice!
amazing!
awesome!
excellent!
great work!
very nice!
overwrite?
best score
world ranking
rank
newbie
rookie
veteran
master
legend
super legend
available minigames
congratulations!
game over
trash
pause
goal
target
choose mode
choose level
choose a recipe
tap to eat
arcade mode
step
buy
total earnings
coins
seconds
earnings
buy time
day
new item!
are you sure?
goal of the day
instructions
wrong!
completed!
cooking
factory
decorating
shop
free
arcade
stats
once upon a time there was a little bear.
he loved to bake sweet cakes.
one morning he woke up very early.
it was his grandma's birthday!
he wanted to bake her a big cake.
but the kitchen cupboard was empty.
there was no flour, no milk and no eggs.
so he took his basket and went out.
the hen gave him three fresh eggs.
the cow gave him a jug of milk.
the miller gave him a bag of flour.
back home, he mixed everything together.
soon the cake was ready.
he decorated it with berries and cream.
grandma was very happy.
they ate the cake together. the end!
"""
GAME["UK"] = GAME["EN"]
TALLYBIRD["EN"] = ("New", "Install", "more games")
TALLYBIRD["UK"] = TALLYBIRD["EN"]

GAME["RU"] = """
играть
больше игр
далее
пропустить
играть ещё
показать
сбросить
переиграть
печать
сохранить
больше игр для девочек
помощь
меню
старт
время
очки
подсказка
подсказки
кулинарные игры
игры-одевалки
время вышло!
молодец!
назад
попробуй ещё раз
вкл
выкл
готово
играть снова
шкала счастья
случайно
оцени нас
оцени и/или прокомментируй эту игру, если она тебе нравится!
оценить
не сейчас
больше не спрашивать
обои успешно установлены!
обои сохранены!
загрузка...
подожди, пожалуйста...
выйти из игры?
да
нет
продолжить игру
покинуть игру
нажми здесь,\\чтобы продолжить
нажми
уровень
тебе нравится\\эта игра?
нам очень жаль!\\расскажи, пожалуйста, как сделать игру лучше.
оставь сообщение
отмена
отправить
спасибо!
если тебе нравится эта игра,\\оцени нас!
отправить отзыв
напиши сообщение здесь
история
загрузить
обои
фотоальбом
ок
закрыть
легко
сложно
средне
выбери ячейку
продолжить
магазин
рынок
выбери картинку
фон
фантастика!
сказочно!
отличная работа!
очень хорошо!
здорово!
потрясающе!
круто!
превосходно!
отлично сработано!
очень мило!
перезаписать?
лучший результат
мировой рейтинг
звание
новичок
новобранец
ветеран
мастер
легенда
суперлегенда
доступные мини-игры
поздравляем!
игра окончена
корзина
пауза
цель
цель
выбери режим
выбери уровень
выбери рецепт
нажми, чтобы съесть
аркадный режим
шаг
купить
общий заработок
монеты
секунды
заработок
купить время
день
новый предмет!
ты уверен?
цель дня
инструкции
неверно!
выполнено!
готовка
фабрика
украшение
лавка
бесплатно
аркада
статистика
жил-был маленький медвежонок.
он очень любил печь сладкие пироги.
однажды утром он проснулся очень рано.
у его бабушки был день рождения!
он хотел испечь ей большой торт.
но кухонный шкаф был пуст.
не было ни муки, ни молока, ни яиц.
тогда он взял корзинку и отправился в путь.
курица дала ему три свежих яйца.
корова дала ему кувшин молока.
мельник дал ему мешок муки.
дома он всё хорошо перемешал.
скоро торт был готов.
он украсил его ягодами и сливками.
бабушка очень обрадовалась.
и они вместе съели торт. конец!
"""
TALLYBIRD["RU"] = ("Новинка", "Установить", "больше игр")

GAME["FR"] = """
jouer
plus de jeux
suivant
passer
jouer encore
montrer
réinitialiser
rejouer
imprimer
enregistrer
plus de jeux pour filles
aide
menu
commencer
temps
points
indice
indices
jeux de cuisine
jeux d'habillage
temps écoulé !
bien joué !
retour
réessaie
activé
désactivé
terminé
jouer à nouveau
barre de bonheur
au hasard
note-nous
note et/ou commente ce jeu si tu l'aimes !
noter maintenant
pas maintenant
ne plus demander
fond d'écran installé avec succès !
fond d'écran enregistré !
chargement...
patiente, s'il te plaît...
quitter le jeu ?
oui
non
reprendre le jeu
quitter la partie
touche ici\\pour reprendre
touche
niveau
tu aimes\\ce jeu ?
nous sommes désolés !\\dis-nous comment rendre le jeu meilleur.
laisse ton message
annuler
envoyer
merci !
si tu aimes ce jeu,\\note-nous !
envoyer un commentaire
écris ton message ici
histoire
charger
fond d'écran
album photo
ok
fermer
facile
difficile
moyen
choisis un emplacement
continuer
boutique
marché
choisis une image
arrière-plan
fantastique !
fabuleux !
beau travail !
très bien !
joli !
incroyable !
génial !
excellent !
super travail !
très joli !
écraser ?
meilleur score
classement mondial
rang
débutant
apprenti
vétéran
maître
légende
super légende
mini-jeux disponibles
félicitations !
partie terminée
corbeille
pause
objectif
objectif
choisis le mode
choisis le niveau
choisis une recette
touche pour manger
mode arcade
étape
acheter
gains totaux
pièces
secondes
gains
acheter du temps
jour
nouvel objet !
tu es sûr ?
objectif du jour
consignes
faux !
réussi !
cuisine
usine
décoration
magasin
gratuit
arcade
statistiques
il était une fois un petit ours.
il adorait préparer de bons gâteaux.
un matin, il se réveilla très tôt.
c'était l'anniversaire de sa grand-mère !
il voulait lui préparer un grand gâteau.
mais le placard de la cuisine était vide.
il n'y avait ni farine, ni lait, ni œufs.
alors il prit son panier et sortit.
la poule lui donna trois œufs frais.
la vache lui donna une cruche de lait.
le meunier lui donna un sac de farine.
de retour à la maison, il mélangea tout.
bientôt, le gâteau fut prêt.
il le décora de baies et de crème.
grand-mère était très heureuse.
ils mangèrent le gâteau ensemble. fin !
"""
TALLYBIRD["FR"] = ("Nouveau", "Installer", "plus de jeux")

GAME["ES"] = """
jugar
más juegos
siguiente
saltar
jugar más
mostrar
reiniciar
repetir
imprimir
guardar
más juegos para chicas
ayuda
menú
empezar
tiempo
puntuación
pista
pistas
juegos de cocina
juegos de vestir
¡se acabó el tiempo!
¡bien hecho!
atrás
inténtalo de nuevo
activado
desactivado
hecho
jugar otra vez
barra de felicidad
aleatorio
valóranos
¡valora y/o comenta este juego si te gusta!
valorar ahora
ahora no
no volver a preguntar
¡fondo de pantalla establecido!
¡fondo de pantalla guardado!
cargando...
espera, por favor...
¿salir del juego?
sí
no
reanudar el juego
abandonar el juego
toca aquí\\para continuar
toca
nivel
¿te gusta\\este juego?
¡lo sentimos mucho!\\dinos cómo podemos mejorar el juego.
deja tu mensaje
cancelar
enviar
¡gracias!
si te gusta este juego,\\¡valóranos!
enviar comentario
escribe aquí tu mensaje
historia
cargar
fondo de pantalla
álbum de fotos
vale
cerrar
fácil
difícil
medio
elige una ranura
continuar
tienda
mercado
elige una imagen
fondo
¡fantástico!
¡fabuloso!
¡buen trabajo!
¡muy bien!
¡bonito!
¡increíble!
¡genial!
¡excelente!
¡gran trabajo!
¡muy bonito!
¿sobrescribir?
mejor puntuación
clasificación mundial
rango
novato
aprendiz
veterano
maestro
leyenda
superleyenda
minijuegos disponibles
¡felicidades!
fin del juego
papelera
pausa
meta
objetivo
elige el modo
elige el nivel
elige una receta
toca para comer
modo arcade
paso
comprar
ganancias totales
monedas
segundos
ganancias
comprar tiempo
día
¡objeto nuevo!
¿estás seguro?
meta del día
instrucciones
¡incorrecto!
¡completado!
cocina
fábrica
decoración
tienda
gratis
arcade
estadísticas
érase una vez un osito.
le encantaba hornear pasteles dulces.
una mañana se despertó muy temprano.
¡era el cumpleaños de su abuela!
quería hornearle un pastel muy grande.
pero el armario de la cocina estaba vacío.
no había harina, ni leche, ni huevos.
así que tomó su cesta y salió.
la gallina le dio tres huevos frescos.
la vaca le dio una jarra de leche.
el molinero le dio un saco de harina.
de vuelta en casa, lo mezcló todo.
pronto el pastel estuvo listo.
lo decoró con frutos rojos y nata.
la abuela estaba muy feliz.
y se comieron el pastel juntos. ¡fin!
"""
TALLYBIRD["ES"] = ("Nuevo", "Instalar", "más juegos")

# Latin American Spanish: Mexico with tú, Argentina with vos.
OVERRIDES = {}
OVERRIDES["MX"] = {
    "IDS_TR_RATE_US": "califícanos",
    "IDS_TR_RATE_AND_COMMENT": "¡califica y/o comenta este juego si te gusta!",
    "IDS_TR_RATE_NOW": "calificar ahora",
    "IDS_TR_RATE_US_IF_YOU_LIKE_THIS_GAME": "si te gusta este juego,\\¡califícanos!",
    "IDS_TR_MORE_GIRL_GAMES": "más juegos para niñas",
    "IDS_TR_OK": "aceptar",
    "IDS_TR_CHOOSE_A_SLOT": "elige un espacio",
    "IDS_TR_TRASH": "basura",
    "IDS_TR_STORY_1": "había una vez un osito.",
    "IDS_TR_STORY_14": "lo decoró con frutos rojos y crema.",
}
OVERRIDES["AR"] = {
    **OVERRIDES["MX"],
    "IDS_TR_RATE_US": "calificanos",
    "IDS_TR_RATE_AND_COMMENT": "¡calificá y/o comentá este juego si te gusta!",
    "IDS_TR_RATE_US_IF_YOU_LIKE_THIS_GAME": "si te gusta este juego,\\¡calificanos!",
    "IDS_TR_RATE_SORRY_TEXT": "¡lo sentimos mucho!\\decinos cómo podemos mejorar el juego.",
    "IDS_TR_RATE_LEAVE_YOUR_MESSAGE": "dejá tu mensaje",
    "IDS_TR_RATE_TYPE_YOUR_MESSAGE": "escribí acá tu mensaje",
    "IDS_TR_TRY_AGAIN": "intentalo de nuevo",
    "IDS_TR_PLEASE_WAIT": "esperá, por favor...",
    "IDS_TR_TAP_HERE_TO_RESUME": "tocá acá\\para continuar",
    "IDS_TR_TAP": "tocá",
    "IDS_TR_TAP_TO_EAT": "tocá para comer",
    "IDS_TR_CHOOSE_A_SLOT": "elegí un espacio",
    "IDS_TR_CHOOSE_AN_IMAGE": "elegí una imagen",
    "IDS_TR_CHOOSE_MODE": "elegí el modo",
    "IDS_TR_CHOOSE_LEVEL": "elegí el nivel",
    "IDS_TR_CHOOSE_RECIPE": "elegí una receta",
}
GAME["MX"] = GAME["ES"]
GAME["AR"] = GAME["ES"]
TALLYBIRD["MX"] = TALLYBIRD["ES"]
TALLYBIRD["AR"] = TALLYBIRD["ES"]

GAME["BR"] = """
jogar
mais jogos
próximo
pular
jogar mais
mostrar
reiniciar
repetir
imprimir
salvar
mais jogos para meninas
ajuda
menu
começar
tempo
pontuação
dica
dicas
jogos de culinária
jogos de vestir
o tempo acabou!
muito bem!
voltar
tente de novo
ligado
desligado
pronto
jogar de novo
barra de felicidade
aleatório
avalie-nos
avalie e/ou comente este jogo se você gostar!
avaliar agora
agora não
não perguntar de novo
papel de parede definido com sucesso!
papel de parede salvo!
carregando...
aguarde, por favor...
sair do jogo?
sim
não
retomar o jogo
deixar o jogo
toque aqui\\para continuar
toque
nível
você gosta\\deste jogo?
sentimos muito!\\conte para nós como melhorar o jogo.
deixe sua mensagem
cancelar
enviar
obrigado!
se você gosta deste jogo,\\avalie-nos!
enviar comentário
digite sua mensagem aqui
história
carregar
papel de parede
álbum de fotos
ok
fechar
fácil
difícil
médio
escolha um espaço
continuar
loja
mercado
escolha uma imagem
fundo
fantástico!
fabuloso!
bom trabalho!
muito bom!
legal!
incrível!
demais!
excelente!
ótimo trabalho!
muito bonito!
substituir?
melhor pontuação
ranking mundial
posição
novato
aprendiz
veterano
mestre
lenda
superlenda
minijogos disponíveis
parabéns!
fim de jogo
lixeira
pausa
meta
meta
escolha o modo
escolha o nível
escolha uma receita
toque para comer
modo arcade
passo
comprar
ganhos totais
moedas
segundos
ganhos
comprar tempo
dia
novo item!
tem certeza?
meta do dia
instruções
errado!
concluído!
culinária
fábrica
decoração
lojinha
grátis
arcade
estatísticas
era uma vez um ursinho.
ele adorava fazer bolos doces.
certa manhã, ele acordou bem cedo.
era o aniversário da sua avó!
ele queria fazer um bolo grande para ela.
mas o armário da cozinha estava vazio.
não havia farinha, nem leite, nem ovos.
então ele pegou sua cesta e saiu.
a galinha deu a ele três ovos frescos.
a vaca deu a ele uma jarra de leite.
o moleiro deu a ele um saco de farinha.
de volta em casa, ele misturou tudo.
logo o bolo ficou pronto.
ele o decorou com frutinhas e creme.
a vovó ficou muito feliz.
e eles comeram o bolo juntos. fim!
"""
TALLYBIRD["BR"] = ("Novo", "Instalar", "mais jogos")

GAME["PT"] = GAME["BR"]
TALLYBIRD["PT"] = TALLYBIRD["BR"]
OVERRIDES["PT"] = {
    "IDS_TR_SKIP": "saltar",
    "IDS_TR_SAVE": "guardar",
    "IDS_TR_MORE_GIRL_GAMES": "mais jogos para raparigas",
    "IDS_TR_TRY_AGAIN": "tenta outra vez",
    "IDS_TR_RATE_US": "avalia-nos",
    "IDS_TR_RATE_AND_COMMENT": "avalia e/ou comenta este jogo se gostares!",
    "IDS_TR_DO_NOT_ASK_AGAIN": "não voltar a perguntar",
    "IDS_TR_WALLPAPER_SAVED": "papel de parede guardado!",
    "IDS_TR_LOADING": "a carregar...",
    "IDS_TR_PLEASE_WAIT": "aguarda, por favor...",
    "IDS_TR_TAP_HERE_TO_RESUME": "toca aqui\\para continuar",
    "IDS_TR_TAP": "toca",
    "IDS_TR_RATE_DO_YOU_LIKE_THIS_GAME": "gostas\\deste jogo?",
    "IDS_TR_RATE_SORRY_TEXT": "lamentamos muito!\\diz-nos como podemos melhorar o jogo.",
    "IDS_TR_RATE_LEAVE_YOUR_MESSAGE": "deixa a tua mensagem",
    "IDS_TR_RATE_US_IF_YOU_LIKE_THIS_GAME": "se gostas deste jogo,\\avalia-nos!",
    "IDS_TR_RATE_TYPE_YOUR_MESSAGE": "escreve aqui a tua mensagem",
    "IDS_TR_CHOOSE_A_SLOT": "escolhe um espaço",
    "IDS_TR_CHOOSE_AN_IMAGE": "escolhe uma imagem",
    "IDS_TR_NICE": "giro!",
    "IDS_TR_AWESOME": "espetacular!",
    "IDS_TR_WORLD_RANKING": "classificação mundial",
    "IDS_TR_TRASH": "lixo",
    "IDS_TR_CHOOSE_MODE": "escolhe o modo",
    "IDS_TR_CHOOSE_LEVEL": "escolhe o nível",
    "IDS_TR_CHOOSE_RECIPE": "escolhe uma receita",
    "IDS_TR_TAP_TO_EAT": "toca para comer",
    "IDS_TR_ARE_YOU_SURE": "tens a certeza?",
    "IDS_TR_NEW_ITEM": "novo objeto!",
    "IDS_TR_STORY_3": "certa manhã, acordou muito cedo.",
    "IDS_TR_STORY_5": "queria fazer-lhe um bolo grande.",
    "IDS_TR_STORY_8": "então pegou no seu cesto e saiu.",
    "IDS_TR_STORY_9": "a galinha deu-lhe três ovos frescos.",
    "IDS_TR_STORY_10": "a vaca deu-lhe um jarro de leite.",
    "IDS_TR_STORY_11": "o moleiro deu-lhe um saco de farinha.",
    "IDS_TR_STORY_12": "de volta a casa, misturou tudo.",
    "IDS_TR_STORY_14": "decorou-o com frutos vermelhos e natas.",
    "IDS_TR_STORY_15": "a avó ficou muito feliz.",
}

GAME["NL"] = """
spelen
meer spellen
volgende
overslaan
meer spelen
tonen
opnieuw instellen
opnieuw spelen
afdrukken
opslaan
meer meidenspellen
hulp
menu
beginnen
tijd
punten
tip
tips
kookspellen
aankleedspellen
de tijd is om!
goed gedaan!
terug
probeer het opnieuw
aan
uit
klaar
nog een keer spelen
blijheidsmeter
willekeurig
beoordeel ons
beoordeel en/of geef commentaar op dit spel als je het leuk vindt!
nu beoordelen
niet nu
niet meer vragen
achtergrond ingesteld!
achtergrond opgeslagen!
laden...
even geduld...
het spel verlaten?
ja
nee
het spel hervatten
stoppen met het spel
tik hier\\om verder te gaan
tik
niveau
vind je\\dit spel leuk?
wat jammer!\\vertel ons hoe we het spel beter kunnen maken.
laat een bericht achter
annuleren
versturen
dank je wel!
vind je dit spel leuk?\\beoordeel ons dan!
reactie versturen
typ hier je bericht
geschiedenis
laden
achtergrond
fotoalbum
oké
sluiten
makkelijk
moeilijk
gemiddeld
kies een plek
doorgaan
winkel
markt
kies een afbeelding
achtergrond
fantastisch!
fabelachtig!
knap gedaan!
heel goed!
leuk!
geweldig!
super!
uitstekend!
prima werk!
heel mooi!
overschrijven?
beste score
wereldranglijst
rang
nieuwkomer
beginner
veteraan
meester
legende
superlegende
beschikbare minispellen
gefeliciteerd!
het spel is afgelopen
prullenbak
pauze
doel
doel
kies een modus
kies een niveau
kies een recept
tik om te eten
arcademodus
stap
kopen
totale verdiensten
munten
seconden
verdiensten
tijd kopen
dag
nieuw voorwerp!
weet je het zeker?
doel van de dag
instructies
fout!
voltooid!
koken
fabriek
versieren
winkeltje
gratis
arcade
statistieken
er was eens een kleine beer.
hij bakte heel graag zoete taarten.
op een ochtend werd hij heel vroeg wakker.
het was de verjaardag van zijn oma!
hij wilde een grote taart voor haar bakken.
maar de keukenkast was leeg.
er was geen meel, geen melk en geen eieren.
dus pakte hij zijn mandje en ging op pad.
de kip gaf hem drie verse eieren.
de koe gaf hem een kan melk.
de molenaar gaf hem een zak meel.
thuis mengde hij alles door elkaar.
al snel was de taart klaar.
hij versierde hem met bessen en slagroom.
oma was heel blij.
en samen aten ze de taart op. einde!
"""
TALLYBIRD["NL"] = ("Nieuw", "Installeren", "meer spellen")

GAME["DE"] = """
spielen
mehr Spiele
weiter
überspringen
mehr spielen
zeigen
zurücksetzen
wiederholen
drucken
speichern
mehr Mädchenspiele
Hilfe
Menü
starten
Zeit
Punkte
Tipp
Tipps
Kochspiele
Anziehspiele
die Zeit ist um!
gut gemacht!
zurück
versuch es nochmal
an
aus
fertig
nochmal spielen
Glücksleiste
zufällig
bewerte uns
bewerte und/oder kommentiere dieses Spiel, wenn es dir gefällt!
jetzt bewerten
nicht jetzt
nicht mehr fragen
Hintergrundbild erfolgreich festgelegt!
Hintergrundbild gespeichert!
wird geladen...
bitte warten...
Spiel beenden?
ja
nein
Spiel fortsetzen
Spiel verlassen
tippe hier,\\um weiterzuspielen
tippen
Level
gefällt dir\\dieses Spiel?
das tut uns leid!\\sag uns bitte, wie wir das Spiel besser machen können.
hinterlasse eine Nachricht
abbrechen
senden
danke!
wenn dir dieses Spiel gefällt,\\bewerte uns!
Kommentar senden
schreib hier deine Nachricht
Geschichte
laden
Hintergrundbild
Fotoalbum
OK
schließen
leicht
schwer
mittel
wähle einen Speicherplatz
fortfahren
Geschäft
Markt
wähle ein Bild
Hintergrund
fantastisch!
fabelhaft!
tolle Arbeit!
sehr gut!
schön!
erstaunlich!
super!
ausgezeichnet!
großartige Arbeit!
sehr schön!
überschreiben?
Bestleistung
Weltrangliste
Rang
Neuling
Anfänger
Veteran
Meister
Legende
Superlegende
verfügbare Minispiele
herzlichen Glückwunsch!
Spiel vorbei
Papierkorb
Pause
Ziel
Vorgabe
wähle einen Modus
wähle ein Level
wähle ein Rezept
tippe, um zu essen
Arcade-Modus
Schritt
kaufen
Gesamteinnahmen
Münzen
Sekunden
Einnahmen
Zeit kaufen
Tag
neuer Gegenstand!
bist du sicher?
Tagesziel
Anleitung
falsch!
geschafft!
Kochen
Fabrik
Dekorieren
Laden
gratis
Arcade
Statistik
es war einmal ein kleiner Bär.
er backte so gern süße Kuchen.
eines Morgens wachte er sehr früh auf.
seine Oma hatte Geburtstag!
er wollte ihr einen großen Kuchen backen.
aber der Küchenschrank war leer.
es gab kein Mehl, keine Milch und keine Eier.
also nahm er seinen Korb und ging los.
das Huhn gab ihm drei frische Eier.
die Kuh gab ihm einen Krug Milch.
der Müller gab ihm einen Sack Mehl.
zu Hause rührte er alles zusammen.
bald war der Kuchen fertig.
er verzierte ihn mit Beeren und Sahne.
Oma freute sich sehr.
und sie aßen den Kuchen gemeinsam. Ende!
"""
TALLYBIRD["DE"] = ("Neu", "Installieren", "mehr Spiele")

GAME["IT"] = """
gioca
altri giochi
avanti
salta
gioca ancora
mostra
azzera
rigioca
stampa
salva
altri giochi per ragazze
aiuto
menu
inizia
tempo
punteggio
suggerimento
suggerimenti
giochi di cucina
giochi di vestire
tempo scaduto!
ben fatto!
indietro
riprova
attivo
disattivo
fatto
gioca di nuovo
barra della felicità
casuale
valutaci
valuta e/o commenta questo gioco se ti piace!
valuta ora
non ora
non chiedere più
sfondo impostato con successo!
sfondo salvato!
caricamento...
attendi, per favore...
uscire dal gioco?
sì
no
riprendi il gioco
abbandona il gioco
tocca qui\\per riprendere
tocca
livello
ti piace\\questo gioco?
ci dispiace molto!\\dicci come possiamo migliorare il gioco.
lascia un messaggio
annulla
invia
grazie!
se ti piace questo gioco,\\valutaci!
invia commento
scrivi qui il tuo messaggio
storia
carica
sfondo
album foto
ok
chiudi
facile
difficile
medio
scegli una posizione
continua
negozio
mercato
scegli un'immagine
sfondo
fantastico!
favoloso!
ottimo lavoro!
molto bene!
bello!
incredibile!
stupendo!
eccellente!
gran bel lavoro!
molto bello!
sovrascrivere?
miglior punteggio
classifica mondiale
grado
principiante
novellino
veterano
maestro
leggenda
superleggenda
minigiochi disponibili
congratulazioni!
partita finita
cestino
pausa
obiettivo
obiettivo
scegli la modalità
scegli il livello
scegli una ricetta
tocca per mangiare
modalità arcade
passo
compra
guadagni totali
monete
secondi
guadagni
compra tempo
giorno
nuovo oggetto!
sei sicuro?
obiettivo del giorno
istruzioni
sbagliato!
completato!
cucina
fabbrica
decorazione
bottega
gratis
arcade
statistiche
c'era una volta un piccolo orso.
adorava preparare torte dolci.
una mattina si svegliò prestissimo.
era il compleanno della sua nonna!
voleva prepararle una grande torta.
ma la credenza della cucina era vuota.
non c'erano né farina, né latte, né uova.
così prese il suo cestino e uscì.
la gallina gli diede tre uova fresche.
la mucca gli diede una brocca di latte.
il mugnaio gli diede un sacco di farina.
tornato a casa, mescolò tutto insieme.
presto la torta fu pronta.
la decorò con frutti di bosco e panna.
la nonna era felicissima.
e mangiarono la torta insieme. fine!
"""
TALLYBIRD["IT"] = ("Nuovo", "Installa", "altri giochi")

GAME["SV"] = """
spela
fler spel
nästa
hoppa över
spela mer
visa
återställ
spela om
skriv ut
spara
fler tjejspel
hjälp
meny
starta
tid
poäng
ledtråd
ledtrådar
matlagningsspel
klä upp-spel
tiden är ute!
bra gjort!
tillbaka
försök igen
på
av
klar
spela igen
glädjemätare
slumpvis
betygsätt oss
betygsätt och/eller kommentera spelet om du gillar det!
betygsätt nu
inte nu
fråga inte igen
bakgrundsbilden är inställd!
bakgrundsbilden är sparad!
laddar...
vänta lite...
avsluta spelet?
ja
nej
fortsätt spelet
lämna spelet
tryck här\\för att fortsätta
tryck
nivå
gillar du\\det här spelet?
vad tråkigt!\\berätta hur vi kan göra spelet bättre.
lämna ett meddelande
avbryt
skicka
tack!
om du gillar spelet,\\betygsätt oss!
skicka kommentar
skriv ditt meddelande här
historik
ladda
bakgrundsbild
fotoalbum
ok
stäng
lätt
svår
medel
välj en plats
fortsätt
butik
marknad
välj en bild
bakgrund
fantastiskt!
sagolikt!
bra jobbat!
mycket bra!
snyggt!
otroligt!
häftigt!
utmärkt!
toppenjobb!
jättefint!
skriva över?
bästa poäng
världsranking
rang
nybörjare
gröngöling
veteran
mästare
legend
superhjälte
tillgängliga minispel
grattis!
spelet är slut
papperskorg
paus
mål
mål
välj läge
välj nivå
välj ett recept
tryck för att äta
arkadläge
steg
köp
total inkomst
mynt
sekunder
inkomst
köp tid
dag
nytt föremål!
är du säker?
dagens mål
instruktioner
fel!
klart!
matlagning
fabrik
dekorering
affär
gratis
arkad
statistik
det var en gång en liten björn.
han älskade att baka söta kakor.
en morgon vaknade han väldigt tidigt.
det var hans mormors födelsedag!
han ville baka en stor tårta åt henne.
men köksskåpet var tomt.
det fanns inget mjöl, ingen mjölk och inga ägg.
så han tog sin korg och gick ut.
hönan gav honom tre färska ägg.
kon gav honom en kanna mjölk.
mjölnaren gav honom en säck mjöl.
hemma igen blandade han ihop allt.
snart var tårtan klar.
han pyntade den med bär och grädde.
mormor blev jätteglad.
och de åt tårtan tillsammans. slut!
"""
TALLYBIRD["SV"] = ("Nytt", "Installera", "fler spel")

GAME["DA"] = """
spil
flere spil
næste
spring over
spil mere
vis
nulstil
genspil
udskriv
gem
flere pigespil
hjælp
menu
begynd
tid
point
tip
tips
madlavningsspil
påklædningsspil
tiden er gået!
godt klaret!
tilbage
prøv igen
til
fra
færdig
spil igen
glædesmåler
tilfældig
bedøm os
bedøm og/eller kommentér spillet, hvis du kan lide det!
bedøm nu
ikke nu
spørg ikke igen
baggrundsbilledet er indstillet!
baggrundsbilledet er gemt!
indlæser...
vent venligst...
afslut spillet?
ja
nej
fortsæt spillet
forlad spillet
tryk her\\for at fortsætte
tryk
bane
kan du lide\\dette spil?
det er vi kede af!\\fortæl os, hvordan vi kan gøre spillet bedre.
efterlad en besked
annullér
afsend
tak!
hvis du kan lide spillet,\\så bedøm os!
send kommentar
skriv din besked her
historik
indlæs
baggrundsbillede
fotoalbum
ok
luk
let
svær
middel
vælg en plads
fortsæt
butik
marked
vælg et billede
baggrund
fantastisk!
fabelagtigt!
flot klaret!
meget godt!
fint!
utroligt!
sejt!
fremragende!
flot arbejde!
meget flot!
overskriv?
bedste point
verdensrangliste
rang
nybegynder
grønskolling
veteran
mester
legende
superlegende
tilgængelige minispil
tillykke!
spillet er slut
skraldespand
pause
mål
mål
vælg tilstand
vælg bane
vælg en opskrift
tryk for at spise
arkadetilstand
trin
køb
samlet indtjening
mønter
sekunder
indtjening
køb tid
dag
ny genstand!
er du sikker?
dagens mål
instruktioner
forkert!
fuldført!
madlavning
fabrik
dekorering
butik
gratis
arkade
statistik
der var engang en lille bjørn.
han elskede at bage søde kager.
en morgen vågnede han meget tidligt.
det var hans mormors fødselsdag!
han ville bage en stor kage til hende.
men køkkenskabet var tomt.
der var intet mel, ingen mælk og ingen æg.
så han tog sin kurv og gik ud.
hønen gav ham tre friske æg.
koen gav ham en kande mælk.
mølleren gav ham en sæk mel.
hjemme igen rørte han det hele sammen.
snart var kagen færdig.
han pyntede den med bær og flødeskum.
mormor blev meget glad.
og de spiste kagen sammen. slut!
"""
TALLYBIRD["DA"] = ("Nyt", "Installér", "flere spil")

GAME["NB"] = """
spill
flere spill
neste
hopp over
spill mer
vis
tilbakestill
spill på nytt
skriv ut
lagre
flere jentespill
hjelp
meny
begynn
tid
poeng
ledetråd
ledetråder
matlagingsspill
påkledningsspill
tiden er ute!
godt gjort!
tilbake
prøv igjen
på
av
ferdig
spill igjen
gledesmåler
tilfeldig
vurder oss
vurder og/eller kommenter spillet hvis du liker det!
vurder nå
ikke nå
ikke spør igjen
bakgrunnsbildet er angitt!
bakgrunnsbildet er lagret!
laster inn...
vent litt...
avslutte spillet?
ja
nei
fortsett spillet
forlat spillet
trykk her\\for å fortsette
trykk
nivå
liker du\\dette spillet?
så leit å høre!\\fortell oss hvordan vi kan gjøre spillet bedre.
legg igjen en melding
avbryt
send inn
takk!
hvis du liker spillet,\\vurder oss!
send kommentar
skriv meldingen din her
historikk
last inn
bakgrunnsbilde
fotoalbum
ok
lukk
lett
vanskelig
middels
velg en plass
fortsett
butikk
marked
velg et bilde
bakgrunn
fantastisk!
eventyrlig!
bra jobba!
veldig bra!
fint!
utrolig!
kult!
utmerket!
flott arbeid!
veldig fint!
overskrive?
beste poengsum
verdensrangering
rang
nybegynner
ferskling
veteran
mester
legende
superlegende
tilgjengelige minispill
gratulerer!
spillet er over
søppelkasse
pause
mål
mål
velg modus
velg nivå
velg en oppskrift
trykk for å spise
arkademodus
steg
kjøp
total inntjening
mynter
sekunder
inntjening
kjøp tid
dag
ny gjenstand!
er du sikker?
dagens mål
instruksjoner
feil!
fullført!
matlaging
fabrikk
dekorering
butikk
gratis
arkade
statistikk
det var en gang en liten bjørn.
han elsket å bake søte kaker.
en morgen våknet han veldig tidlig.
det var bestemors bursdag!
han ville bake en stor kake til henne.
men kjøkkenskapet var tomt.
det var verken mel, melk eller egg.
så han tok kurven sin og gikk ut.
høna ga ham tre ferske egg.
kua ga ham en mugge melk.
mølleren ga ham en sekk mel.
hjemme igjen rørte han alt sammen.
snart var kaken ferdig.
han pyntet den med bær og krem.
bestemor ble veldig glad.
og de spiste kaken sammen. slutt!
"""
TALLYBIRD["NB"] = ("Nytt", "Installer", "flere spill")

GAME["FI"] = """
pelaa
lisää pelejä
seuraava
ohita
pelaa lisää
näytä
nollaa
pelaa uudelleen
tulosta
tallenna
lisää tyttöjen pelejä
ohje
valikko
aloita
aika
pisteet
vihje
vihjeet
ruoanlaittopelit
pukeutumispelit
aika loppui!
hyvin tehty!
takaisin
yritä uudelleen
päällä
pois
valmis
pelaa uudestaan
ilomittari
satunnainen
arvostele meidät
arvostele ja/tai kommentoi tätä peliä, jos pidät siitä!
arvostele nyt
ei nyt
älä kysy uudelleen
taustakuva asetettu!
taustakuva tallennettu!
ladataan...
odota hetki...
lopetetaanko peli?
kyllä
ei
jatka peliä
poistu pelistä
napauta tästä\\jatkaaksesi
napauta
taso
pidätkö\\tästä pelistä?
olemme pahoillamme!\\kerro meille, miten voimme parantaa peliä.
jätä viesti
peruuta
lähetä
kiitos!
jos pidät tästä pelistä,\\arvostele meidät!
lähetä kommentti
kirjoita viestisi tähän
historia
lataa
taustakuva
valokuva-albumi
ok
sulje
helppo
vaikea
keskitaso
valitse paikka
jatka
kauppa
tori
valitse kuva
tausta
fantastista!
upeaa!
hienoa työtä!
tosi hyvä!
kiva!
hämmästyttävää!
mahtavaa!
erinomaista!
loistavaa työtä!
tosi kiva!
korvataanko?
paras tulos
maailmanlista
sijoitus
vasta-alkaja
aloittelija
veteraani
mestari
legenda
superlegenda
saatavilla olevat minipelit
onnittelut!
peli päättyi
roskakori
tauko
tavoite
tavoite
valitse tila
valitse taso
valitse resepti
napauta syödäksesi
pelihallitila
vaihe
osta
kokonaistulot
kolikot
sekuntia
tulot
osta aikaa
päivä
uusi esine!
oletko varma?
päivän tavoite
ohjeet
väärin!
suoritettu!
ruoanlaitto
tehdas
koristelu
puoti
ilmainen
pelihalli
tilastot
olipa kerran pieni karhu.
hän rakasti makeiden kakkujen leipomista.
eräänä aamuna hän heräsi tosi aikaisin.
oli hänen mummonsa syntymäpäivä!
hän halusi leipoa mummolle ison kakun.
mutta keittiön kaappi oli tyhjä.
ei ollut jauhoja, ei maitoa eikä munia.
niinpä hän otti korinsa ja lähti matkaan.
kana antoi hänelle kolme tuoretta munaa.
lehmä antoi hänelle kannullisen maitoa.
mylläri antoi hänelle säkillisen jauhoja.
kotona hän sekoitti kaiken yhteen.
pian kakku oli valmis.
hän koristeli sen marjoilla ja kermalla.
mummo ilahtui kovasti.
ja he söivät kakun yhdessä. loppu!
"""
TALLYBIRD["FI"] = ("Uusi", "Asenna", "lisää pelejä")

GAME["PL"] = """
graj
więcej gier
dalej
pomiń
graj dalej
pokaż
resetuj
powtórz
drukuj
zapisz
więcej gier dla dziewczyn
pomoc
menu
rozpocznij
czas
wynik
podpowiedź
podpowiedzi
gry kulinarne
gry w przebieranki
koniec czasu!
dobra robota!
wstecz
spróbuj ponownie
wł.
wył.
gotowe
zagraj jeszcze raz
pasek szczęścia
losowo
oceń nas
oceń i/lub skomentuj tę grę, jeśli ci się podoba!
oceń teraz
nie teraz
nie pytaj ponownie
tapeta ustawiona!
tapeta zapisana!
ładowanie...
proszę czekać...
wyjść z gry?
tak
nie
wznów grę
opuść grę
dotknij tutaj,\\aby wznowić
dotknij
poziom
czy podoba ci się\\ta gra?
przykro nam!\\powiedz nam, jak możemy ulepszyć grę.
zostaw wiadomość
anuluj
wyślij
dziękujemy!
jeśli podoba ci się ta gra,\\oceń nas!
wyślij komentarz
wpisz tutaj swoją wiadomość
historia
wczytaj
tapeta
album ze zdjęciami
ok
zamknij
łatwy
trudny
średni
wybierz miejsce
kontynuuj
sklep
targ
wybierz obrazek
tło
fantastycznie!
bajecznie!
świetna robota!
bardzo dobrze!
ładnie!
niesamowite!
super!
doskonale!
świetna praca!
bardzo ładnie!
nadpisać?
najlepszy wynik
ranking światowy
ranga
nowicjusz
żółtodziób
weteran
mistrz
legenda
superlegenda
dostępne minigry
gratulacje!
koniec gry
kosz
pauza
cel
cel
wybierz tryb
wybierz poziom
wybierz przepis
dotknij, aby zjeść
tryb zręcznościowy
krok
kup
łączne zarobki
monety
sekundy
zarobki
kup czas
dzień
nowy przedmiot!
jesteś pewien\\pewna?
cel dnia
instrukcje
źle!
ukończono!
gotowanie
fabryka
dekorowanie
sklepik
za darmo
zręcznościowe
statystyki
dawno, dawno temu żył sobie mały miś.
uwielbiał piec słodkie ciasta.
pewnego ranka obudził się bardzo wcześnie.
to były urodziny jego babci!
chciał upiec dla niej wielki tort.
ale kuchenna szafka była pusta.
nie było mąki, mleka ani jajek.
wziął więc koszyk i wyruszył w drogę.
kura dała mu trzy świeże jajka.
krowa dała mu dzbanek mleka.
młynarz dał mu worek mąki.
w domu wszystko razem wymieszał.
wkrótce tort był gotowy.
ozdobił go owocami i bitą śmietaną.
babcia bardzo się ucieszyła.
i razem zjedli tort. koniec!
"""
TALLYBIRD["PL"] = ("Nowość", "Zainstaluj", "więcej gier")

GAME["CS"] = """
hrát
další hry
dále
přeskočit
hrát dál
ukázat
obnovit
opakovat
tisk
uložit
další hry pro holky
nápověda
menu
začít
čas
skóre
rada
rady
hry s vařením
oblékací hry
čas vypršel!
výborně!
zpět
zkus to znovu
zap.
vyp.
hotovo
hrát znovu
ukazatel štěstí
náhodně
ohodnoť nás
ohodnoť a/nebo okomentuj tuto hru, jestli se ti líbí!
ohodnotit teď
teď ne
už se neptat
tapeta byla nastavena!
tapeta byla uložena!
načítání...
počkej prosím...
ukončit hru?
ano
ne
pokračovat ve hře
opustit hru
klepni sem\\a pokračuj
klepni
úroveň
líbí se ti\\tato hra?
to nás mrzí!\\napiš nám, jak můžeme hru vylepšit.
zanech zprávu
zrušit
odeslat
děkujeme!
jestli se ti hra líbí,\\ohodnoť nás!
odeslat komentář
sem napiš svou zprávu
historie
načíst
tapeta
fotoalbum
ok
zavřít
snadné
těžké
střední
vyber pozici
pokračovat
obchod
trh
vyber obrázek
pozadí
fantastické!
báječné!
skvělá práce!
velmi dobře!
pěkné!
úžasné!
paráda!
vynikající!
skvěle odvedená práce!
moc pěkné!
přepsat?
nejlepší skóre
světový žebříček
hodnost
nováček
zelenáč
veterán
mistr
legenda
superlegenda
dostupné minihry
gratulujeme!
konec hry
koš
pauza
cíl
cíl
vyber režim
vyber úroveň
vyber recept
klepni a sněz
arkádový režim
krok
koupit
celkový výdělek
mince
sekundy
výdělek
koupit čas
den
nový předmět!
jsi si jistý?
cíl dne
návod
špatně!
dokončeno!
vaření
továrna
zdobení
obchůdek
zdarma
arkáda
statistiky
byl jednou jeden malý medvídek.
moc rád pekl sladké koláče.
jednoho rána se probudil velmi brzy.
babička měla narozeniny!
chtěl jí upéct velký dort.
ale kuchyňská skříňka byla prázdná.
nebyla tam mouka, mléko ani vajíčka.
vzal si tedy košík a vyrazil.
slepička mu dala tři čerstvá vajíčka.
kravička mu dala džbán mléka.
mlynář mu dal pytel mouky.
doma všechno pěkně zamíchal.
brzy byl dort hotový.
ozdobil ho ovocem a šlehačkou.
babička měla velkou radost.
a spolu dort snědli. konec!
"""
TALLYBIRD["CS"] = ("Novinka", "Instalovat", "další hry")

GAME["HU"] = """
játssz
további játékok
tovább
kihagyás
játssz még
mutasd
visszaállítás
újrajátszás
nyomtatás
mentés
további lányos játékok
súgó
menü
indítás
idő
pontszám
tipp
tippek
főzős játékok
öltöztetős játékok
lejárt az idő!
szép munka!
vissza
próbáld újra
be
ki
kész
játssz újra
boldogságmérő
véletlenszerű
értékelj minket
értékeld és/vagy írj véleményt a játékról, ha tetszik!
értékeld most
most nem
ne kérdezd újra
háttérkép beállítva!
háttérkép elmentve!
betöltés...
kérlek, várj...
kilépsz a játékból?
igen
nem
játék folytatása
játék elhagyása
koppints ide\\a folytatáshoz
koppints
szint
tetszik\\ez a játék?
sajnáljuk!\\mondd el, hogyan tehetnénk jobbá a játékot.
hagyj üzenetet
mégse
küldés
köszönjük!
ha tetszik ez a játék,\\értékelj minket!
vélemény küldése
ide írd az üzeneted
előzmények
betöltés
háttérkép
fotóalbum
ok
bezárás
könnyű
nehéz
közepes
válassz egy helyet
folytatás
áruház
piac
válassz egy képet
háttér
fantasztikus!
mesés!
nagyszerű munka!
nagyon jó!
szép!
elképesztő!
király!
kiváló!
remek munka!
nagyon szép!
felülírod?
legjobb pontszám
világranglista
rang
kezdő
újonc
veterán
mester
legenda
szuperlegenda
elérhető minijátékok
gratulálunk!
vége a játéknak
kuka
szünet
cél
cél
válassz módot
válassz szintet
válassz receptet
koppints az evéshez
ügyességi mód
lépés
vásárlás
teljes bevétel
érmék
másodperc
bevétel
idő vásárlása
nap
új tárgy!
biztos vagy benne?
a nap célja
útmutató
rossz!
teljesítve!
főzés
gyár
díszítés
bolt
ingyenes
ügyességi
statisztika
egyszer volt, hol nem volt, volt egyszer egy kis medve.
nagyon szeretett édes süteményeket sütni.
egy reggel nagyon korán felébredt.
a nagymamája születésnapja volt!
egy nagy tortát akart sütni neki.
de a konyhaszekrény üres volt.
nem volt se liszt, se tej, se tojás.
így hát fogta a kosarát, és elindult.
a tyúk adott neki három friss tojást.
a tehén adott neki egy kancsó tejet.
a molnár adott neki egy zsák lisztet.
otthon mindent jól összekevert.
hamarosan elkészült a torta.
bogyókkal és tejszínhabbal díszítette.
a nagymama nagyon boldog volt.
és együtt megették a tortát. vége!
"""
TALLYBIRD["HU"] = ("Új", "Telepítés", "további játékok")

GAME["TR"] = """
oyna
daha fazla oyun
ileri
geç
daha fazla oyna
göster
sıfırla
yeniden oynat
yazdır
kaydet
daha fazla kız oyunu
yardım
menü
başla
süre
puan
ipucu
ipuçları
yemek oyunları
giydirme oyunları
süre doldu!
aferin!
geri
tekrar dene
açık
kapalı
bitti
tekrar oyna
mutluluk çubuğu
rastgele
bizi değerlendir
bu oyunu beğendiysen değerlendir ve/veya yorum yap!
şimdi değerlendir
şimdi değil
bir daha sorma
duvar kâğıdı başarıyla ayarlandı!
duvar kâğıdı kaydedildi!
yükleniyor...
lütfen bekle...
oyundan çıkılsın mı?
evet
hayır
oyuna devam et
oyundan ayrıl
devam etmek için\\buraya dokun
dokun
seviye
bu oyunu\\beğendin mi?
bunu duyduğumuza üzüldük!\\oyunu nasıl daha iyi yapabileceğimizi bize anlat.
mesajını bırak
iptal
gönder
teşekkürler!
bu oyunu beğendiysen,\\bizi değerlendir!
yorum gönder
mesajını buraya yaz
geçmiş
yükle
duvar kâğıdı
fotoğraf albümü
tamam
kapat
kolay
zor
orta
bir yuva seç
devam et
mağaza
pazar
bir resim seç
arka plan
harika!
muhteşem!
harika iş çıkardın!
çok iyi!
güzel!
inanılmaz!
süper!
mükemmel!
harika çalışma!
çok güzel!
üzerine yazılsın mı?
en iyi puan
dünya sıralaması
rütbe
acemi
çaylak
kıdemli
usta
efsane
süper efsane
mevcut mini oyunlar
tebrikler!
oyun bitti
çöp kutusu
duraklat
hedef
hedef puan
mod seç
seviye seç
tarif seç
yemek için dokun
atari modu
adım
satın al
toplam kazanç
altınlar
saniye
kazanç
süre satın al
gün
yeni eşya!
emin misin?
günün hedefi
talimatlar
yanlış!
tamamlandı!
yemek pişirme
fabrika
süsleme
dükkân
ücretsiz
atari
istatistikler
bir varmış bir yokmuş, küçük bir ayı varmış.
tatlı pastalar yapmayı çok severmiş.
bir sabah çok erken uyanmış.
o gün büyükannesinin doğum günüymüş!
ona kocaman bir pasta yapmak istemiş.
ama mutfak dolabı bomboşmuş.
ne un varmış, ne süt, ne de yumurta.
bunun üzerine sepetini alıp yola çıkmış.
tavuk ona üç taze yumurta vermiş.
inek ona bir sürahi süt vermiş.
değirmenci ona bir çuval un vermiş.
eve dönünce her şeyi karıştırmış.
çok geçmeden pasta hazır olmuş.
pastayı böğürtlen ve kremayla süslemiş.
büyükannesi çok mutlu olmuş.
ve pastayı birlikte yemişler. son!
"""
TALLYBIRD["TR"] = ("Yeni", "Yükle", "daha fazla oyun")

GAME["ZH"] = """
玩游戏
更多游戏
下一个
跳过
继续玩
显示
重置
重玩
打印
保存
更多女生游戏
帮助
菜单
开始
时间
得分
提示
提示
烹饪游戏
换装游戏
时间到！
做得好！
返回
再试一次
开
关
完成
再玩一次
快乐值
随机
给我们评分
如果你喜欢这个游戏，请给它评分和/或评论！
立即评分
以后再说
不再询问
壁纸设置成功！
壁纸已保存！
加载中...
请稍候...
退出游戏？
是
否
继续游戏
离开游戏
点击这里\\继续
点击
关卡
你喜欢\\这个游戏吗？
很抱歉！\\请告诉我们怎样让游戏变得更好。
留下你的留言
取消
发送
谢谢！
如果你喜欢这个游戏，\\请给我们评分！
发送评论
在这里输入你的留言
历史
读取
壁纸
相册
确定
关闭
简单
困难
中等
选择一个存档位
继续
商店
市场
选择一张图片
背景
太棒了！
好极了！
干得好！
非常好！
不错！
太神奇了！
真厉害！
优秀！
干得漂亮！
非常漂亮！
要覆盖吗？
最高分
世界排名
等级
新手
菜鸟
老手
大师
传奇
超级传奇
可玩的小游戏
恭喜你！
游戏结束
垃圾桶
暂停
目标
目标分数
选择模式
选择关卡
选择食谱
点击吃掉
街机模式
步骤
购买
总收入
金币
秒
收入
购买时间
天
新物品！
你确定吗？
今日目标
说明
错了！
完成了！
烹饪
工厂
装饰
小店
免费
街机
统计
从前，有一只小熊。
他最喜欢做甜甜的蛋糕。
一天早上，他起得很早。
今天是奶奶的生日！
他想给奶奶做一个大蛋糕。
可是厨房的柜子里空空的。
没有面粉，没有牛奶，也没有鸡蛋。
于是他提着篮子出门了。
母鸡给了他三个新鲜的鸡蛋。
奶牛给了他一罐牛奶。
磨坊主给了他一袋面粉。
回到家，他把所有东西搅拌在一起。
很快，蛋糕就做好了。
他用浆果和奶油装饰蛋糕。
奶奶非常开心。
他们一起吃了蛋糕。完！
"""
TALLYBIRD["ZH"] = ("新", "安装", "更多游戏")

GAME["JA"] = """
プレイ
ほかのゲーム
つぎへ
スキップ
もっとあそぶ
表示
リセット
リプレイ
印刷
保存
女の子向けゲームをもっと
ヘルプ
メニュー
スタート
時間
スコア
ヒント
ヒント集
料理ゲーム
着せ替えゲーム
時間切れ！
よくできました！
戻る
もう一度挑戦
オン
オフ
完了
もう一度あそぶ
しあわせゲージ
ランダム
評価してね
このゲームが気に入ったら、評価やコメントをしてね！
今すぐ評価
あとで
今後表示しない
壁紙を設定しました！
壁紙を保存しました！
読み込み中...
しばらくお待ちください...
ゲームを終了しますか？
はい
いいえ
ゲームを再開
ゲームをやめる
ここをタップして\\再開
タップ
レベル
このゲームは\\好きですか？
ごめんなさい！\\ゲームをもっと良くする方法を教えてね。
メッセージを残す
キャンセル
送信
ありがとう！
このゲームが気に入ったら、\\評価してね！
コメントを送信
ここにメッセージを入力
履歴
ロード
壁紙
アルバム
OK
閉じる
かんたん
むずかしい
ふつう
スロットを選択
つづける
ストア
マーケット
画像を選択
背景
すばらしい！
すてき！
よくやったね！
とてもいいね！
いいね！
すごい！
最高！
エクセレント！
お見事！
とってもすてき！
上書きしますか？
ベストスコア
世界ランキング
ランク
ビギナー
ルーキー
ベテラン
マスター
レジェンド
スーパーレジェンド
遊べるミニゲーム
おめでとう！
ゲームオーバー
ゴミ箱
ポーズ
ゴール
目標
モードを選択
レベルを選択
レシピを選択
タップして食べる
アーケードモード
ステップ
購入
総収入
コイン
秒
収入
時間を購入
日
新しいアイテム！
本当にいいですか？
今日の目標
遊び方
ちがうよ！
クリア！
料理
工場
デコレーション
ショップ
無料
アーケード
統計
むかしむかし、小さなクマがいました。
クマは甘いケーキを焼くのが大好きでした。
ある朝、クマはとても早く目を覚ましました。
今日はおばあちゃんの誕生日！
クマはおばあちゃんに大きなケーキを焼いてあげたいと思いました。
でも、台所の戸棚は空っぽでした。
小麦粉も牛乳も卵もありません。
そこでクマはかごを持って出かけました。
ニワトリが新しい卵を三つくれました。
ウシが牛乳をひと瓶くれました。
粉屋さんが小麦粉をひと袋くれました。
家に帰ると、クマは全部まぜあわせました。
まもなくケーキができあがりました。
クマはベリーとクリームでケーキを飾りました。
おばあちゃんはとても喜びました。
そしてみんなでケーキを食べました。おしまい！
"""
TALLYBIRD["JA"] = ("新着", "インストール", "ほかのゲーム")

GAME["KO"] = """
플레이
더 많은 게임
다음
건너뛰기
더 플레이하기
보기
초기화
다시 하기
인쇄
저장
여자아이 게임 더 보기
도움말
메뉴
시작
시간
점수
힌트
힌트 모음
요리 게임
옷 입히기 게임
시간 종료!
잘했어요!
뒤로
다시 도전
켜기
끄기
완료
다시 플레이
행복 게이지
무작위
평가해 주세요
이 게임이 마음에 들면 평가와 댓글을 남겨 주세요!
지금 평가하기
나중에
다시 묻지 않기
배경화면이 설정되었어요!
배경화면이 저장되었어요!
로딩 중...
잠시만 기다려 주세요...
게임을 종료할까요?
예
아니요
게임 계속하기
게임 나가기
여기를 탭하면\\계속해요
탭
레벨
이 게임이\\마음에 드나요?
정말 미안해요!\\게임을 더 좋게 만들 방법을 알려 주세요.
메시지를 남겨 주세요
취소
보내기
고마워요!
이 게임이 마음에 들면\\평가해 주세요!
댓글 보내기
여기에 메시지를 입력하세요
기록
불러오기
배경화면
사진 앨범
확인
닫기
쉬움
어려움
보통
슬롯을 선택하세요
계속
스토어
마켓
이미지를 선택하세요
배경
환상적이에요!
멋져요!
아주 잘했어요!
아주 좋아요!
좋아요!
놀라워요!
최고예요!
훌륭해요!
대단해요!
정말 멋져요!
덮어쓸까요?
최고 점수
세계 순위
등급
초보자
신입
베테랑
마스터
전설
슈퍼 전설
플레이 가능한 미니게임
축하해요!
게임 오버
휴지통
일시 정지
목표
목표 점수
모드 선택
레벨 선택
레시피 선택
탭해서 먹기
아케이드 모드
단계
구매
총 수입
코인
초
수입
시간 구매
일
새 아이템!
정말이에요?
오늘의 목표
게임 방법
틀렸어요!
완료했어요!
요리
공장
꾸미기
상점
무료
아케이드
통계
옛날 옛적에 작은 곰이 살았어요.
곰은 달콤한 케이크 굽는 것을 좋아했어요.
어느 날 아침, 곰은 아주 일찍 일어났어요.
그날은 할머니의 생신이었어요!
곰은 할머니께 커다란 케이크를 구워 드리고 싶었어요.
하지만 부엌 찬장은 텅 비어 있었어요.
밀가루도, 우유도, 달걀도 없었어요.
그래서 곰은 바구니를 들고 밖으로 나갔어요.
암탉이 신선한 달걀 세 개를 주었어요.
젖소가 우유 한 주전자를 주었어요.
방앗간 주인이 밀가루 한 자루를 주었어요.
집에 돌아온 곰은 재료를 모두 섞었어요.
곧 케이크가 완성되었어요.
곰은 베리와 크림으로 케이크를 장식했어요.
할머니는 무척 기뻐하셨어요.
그리고 다 함께 케이크를 먹었어요. 끝!
"""
TALLYBIRD["KO"] = ("신규", "설치", "더 많은 게임")

GAME["ARA"] = """
العب
المزيد من الألعاب
التالي
تخطٍّ
العب المزيد
عرض
إعادة تعيين
إعادة اللعب
طباعة
حفظ
المزيد من ألعاب البنات
مساعدة
القائمة
ابدأ
الوقت
النتيجة
تلميح
تلميحات
ألعاب الطبخ
ألعاب التلبيس
انتهى الوقت!
أحسنت!
رجوع
حاول مرة أخرى
تشغيل
إيقاف
تم
العب مرة أخرى
شريط السعادة
عشوائي
قيّمنا
قيّم هذه اللعبة و/أو علّق عليها إذا أعجبتك!
قيّم الآن
ليس الآن
لا تسألني مرة أخرى
تم تعيين الخلفية بنجاح!
تم حفظ الخلفية!
جارٍ التحميل...
يرجى الانتظار...
هل تريد الخروج من اللعبة؟
نعم
لا
استئناف اللعبة
مغادرة اللعبة
انقر هنا\\للمتابعة
انقر
المستوى
هل أعجبتك\\هذه اللعبة؟
يؤسفنا ذلك!\\أخبرنا كيف نجعل اللعبة أفضل.
اترك رسالتك
إلغاء
إرسال
شكرًا لك!
إذا أعجبتك هذه اللعبة،\\فقيّمنا!
إرسال تعليق
اكتب رسالتك هنا
السجل
تحميل
خلفية الشاشة
ألبوم الصور
حسنًا
إغلاق
سهل
صعب
متوسط
اختر خانة
متابعة
المتجر
السوق
اختر صورة
الخلفية
خيالي!
مدهش!
عمل رائع!
جيد جدًا!
جميل!
مذهل!
رائع!
ممتاز!
عمل عظيم!
جميل جدًا!
هل تريد الاستبدال؟
أفضل نتيجة
الترتيب العالمي
الرتبة
مبتدئ
مستجد
مخضرم
خبير
أسطورة
أسطورة خارقة
الألعاب المصغرة المتاحة
تهانينا!
انتهت اللعبة
سلة المهملات
إيقاف مؤقت
الهدف
النتيجة المطلوبة
اختر الوضع
اختر المستوى
اختر وصفة
انقر لتأكل
وضع الأركيد
خطوة
شراء
إجمالي الأرباح
العملات
ثوانٍ
الأرباح
شراء وقت
اليوم
عنصر جديد!
هل أنت متأكد؟
هدف اليوم
التعليمات
خطأ!
اكتمل!
الطبخ
المصنع
التزيين
الدكان
مجاني
أركيد
الإحصائيات
كان يا ما كان، دبٌّ صغير.
كان يحب خَبز الكعك الحلو.
في صباح أحد الأيام استيقظ مبكرًا جدًا.
كان ذلك يوم عيد ميلاد جدته!
أراد أن يخبز لها كعكة كبيرة.
لكن خزانة المطبخ كانت فارغة.
لم يكن هناك دقيق ولا حليب ولا بيض.
فأخذ سلته وخرج.
أعطته الدجاجة ثلاث بيضات طازجة.
أعطته البقرة إبريقًا من الحليب.
أعطاه الطحّان كيسًا من الدقيق.
وعندما عاد إلى البيت خلط كل شيء معًا.
وسرعان ما أصبحت الكعكة جاهزة.
زيّنها بالتوت والكريمة.
فرحت الجدة كثيرًا.
وأكلوا الكعكة معًا. النهاية!
"""
TALLYBIRD["ARA"] = ("جديد", "تثبيت", "المزيد من الألعاب")

GAME["HI"] = """
खेलें
और गेम
अगला
छोड़ें
और खेलें
दिखाएँ
रीसेट करें
दोबारा चलाएँ
प्रिंट करें
सेव करें
लड़कियों के और गेम
मदद
मेनू
शुरू करें
समय
स्कोर
संकेत
संकेत
खाना पकाने के गेम
कपड़े पहनाने वाले गेम
समय खत्म!
शाबाश!
वापस
फिर से कोशिश करें
चालू
बंद
हो गया
फिर से खेलें
खुशी की पट्टी
कोई भी
हमें रेटिंग दें
अगर आपको यह गेम पसंद है, तो इसे रेटिंग दें और/या टिप्पणी करें!
अभी रेटिंग दें
अभी नहीं
फिर से न पूछें
वॉलपेपर सफलतापूर्वक लगाया गया!
वॉलपेपर सेव हो गया!
लोड हो रहा है...
कृपया प्रतीक्षा करें...
गेम से बाहर निकलें?
हाँ
नहीं
गेम फिर से शुरू करें
गेम छोड़ें
जारी रखने के लिए\\यहाँ टैप करें
टैप करें
स्तर
क्या आपको\\यह गेम पसंद है?
हमें इसका खेद है!\\हमें बताएँ कि हम गेम को कैसे बेहतर बनाएँ।
अपना संदेश छोड़ें
रद्द करें
भेजें
धन्यवाद!
अगर आपको यह गेम पसंद है,\\तो हमें रेटिंग दें!
टिप्पणी भेजें
अपना संदेश यहाँ लिखें
इतिहास
लोड करें
वॉलपेपर
फ़ोटो एल्बम
ठीक है
बंद करें
आसान
कठिन
मध्यम
एक स्लॉट चुनें
जारी रखें
स्टोर
बाज़ार
एक चित्र चुनें
पृष्ठभूमि
शानदार!
लाजवाब!
बहुत बढ़िया काम!
बहुत अच्छा!
अच्छा!
अद्भुत!
कमाल है!
उत्कृष्ट!
बढ़िया काम!
बहुत सुंदर!
पुराना बदल दें?
सर्वश्रेष्ठ स्कोर
विश्व रैंकिंग
रैंक
नौसिखिया
नया खिलाड़ी
अनुभवी
उस्ताद
दिग्गज
महा दिग्गज
उपलब्ध मिनी गेम
बधाई हो!
गेम खत्म
कूड़ेदान
रोकें
लक्ष्य
लक्ष्य
मोड चुनें
स्तर चुनें
रेसिपी चुनें
खाने के लिए टैप करें
आर्केड मोड
कदम
खरीदें
कुल कमाई
सिक्के
सेकंड
कमाई
समय खरीदें
दिन
नई चीज़!
क्या आपको यकीन है?
आज का लक्ष्य
निर्देश
गलत!
पूरा हुआ!
खाना पकाना
फ़ैक्टरी
सजावट
दुकान
मुफ़्त
आर्केड
आँकड़े
एक बार की बात है, एक छोटा भालू था।
उसे मीठे केक बनाना बहुत पसंद था।
एक सुबह वह बहुत जल्दी उठ गया।
उस दिन उसकी दादी का जन्मदिन था!
वह उनके लिए एक बड़ा केक बनाना चाहता था।
लेकिन रसोई की अलमारी खाली थी।
न आटा था, न दूध, न अंडे।
तो उसने अपनी टोकरी उठाई और बाहर निकल पड़ा।
मुर्गी ने उसे तीन ताज़े अंडे दिए।
गाय ने उसे एक जग दूध दिया।
चक्की वाले ने उसे एक थैला आटा दिया।
घर लौटकर उसने सब कुछ एक साथ मिलाया।
जल्द ही केक तैयार हो गया।
उसने उसे बेरियों और क्रीम से सजाया।
दादी बहुत खुश हुईं।
और सबने मिलकर केक खाया। समाप्त!
"""
TALLYBIRD["HI"] = ("नया", "इंस्टॉल करें", "और गेम")

GAME["TH"] = """
เล่น
เกมเพิ่มเติม
ถัดไป
ข้าม
เล่นต่อ
แสดง
รีเซ็ต
เล่นซ้ำ
พิมพ์
บันทึก
เกมสำหรับเด็กผู้หญิงเพิ่มเติม
ช่วยเหลือ
เมนู
เริ่ม
เวลา
คะแนน
คำใบ้
คำใบ้
เกมทำอาหาร
เกมแต่งตัว
หมดเวลา!
เก่งมาก!
กลับ
ลองอีกครั้ง
เปิด
ปิด
เสร็จแล้ว
เล่นอีกครั้ง
แถบความสุข
สุ่ม
ให้คะแนนเรา
ถ้าชอบเกมนี้ ให้คะแนนและ/หรือแสดงความคิดเห็นได้เลย!
ให้คะแนนตอนนี้
ไว้ทีหลัง
ไม่ต้องถามอีก
ตั้งวอลเปเปอร์สำเร็จแล้ว!
บันทึกวอลเปเปอร์แล้ว!
กำลังโหลด...
กรุณารอสักครู่...
ออกจากเกมไหม?
ใช่
ไม่
เล่นเกมต่อ
ออกจากเกม
แตะที่นี่\\เพื่อเล่นต่อ
แตะ
ด่าน
ชอบ\\เกมนี้ไหม?
ขอโทษด้วยนะ!\\บอกเราหน่อยว่าจะทำให้เกมดีขึ้นได้อย่างไร
ฝากข้อความไว้
ยกเลิก
ส่ง
ขอบคุณ!
ถ้าชอบเกมนี้\\ช่วยให้คะแนนเราด้วยนะ!
ส่งความคิดเห็น
พิมพ์ข้อความที่นี่
ประวัติ
โหลด
วอลเปเปอร์
อัลบั้มรูป
ตกลง
ปิด
ง่าย
ยาก
ปานกลาง
เลือกช่อง
ดำเนินการต่อ
ร้านค้า
ตลาด
เลือกรูปภาพ
พื้นหลัง
สุดยอด!
วิเศษมาก!
ทำได้ดีมาก!
ดีมาก!
เยี่ยม!
น่าทึ่ง!
เจ๋งมาก!
ยอดเยี่ยม!
ผลงานยอดเยี่ยม!
สวยมาก!
เขียนทับไหม?
คะแนนสูงสุด
อันดับโลก
ยศ
มือใหม่
น้องใหม่
ผู้ช่ำชอง
ปรมาจารย์
ตำนาน
สุดยอดตำนาน
มินิเกมที่เล่นได้
ยินดีด้วย!
จบเกม
ถังขยะ
หยุดชั่วคราว
เป้าหมาย
คะแนนเป้าหมาย
เลือกโหมด
เลือกด่าน
เลือกสูตรอาหาร
แตะเพื่อกิน
โหมดอาร์เคด
ขั้นตอน
ซื้อ
รายได้ทั้งหมด
เหรียญ
วินาที
รายได้
ซื้อเวลา
วัน
ไอเทมใหม่!
แน่ใจไหม?
เป้าหมายประจำวัน
วิธีเล่น
ผิด!
สำเร็จ!
ทำอาหาร
โรงงาน
ตกแต่ง
ร้าน
ฟรี
อาร์เคด
สถิติ
กาลครั้งหนึ่งนานมาแล้ว มีหมีน้อยตัวหนึ่ง
หมีน้อยชอบอบเค้กหวาน ๆ มาก
เช้าวันหนึ่ง หมีน้อยตื่นแต่เช้ามาก
วันนั้นเป็นวันเกิดของคุณยาย!
หมีน้อยอยากอบเค้กก้อนใหญ่ให้คุณยาย
แต่ตู้ในครัวว่างเปล่า
ไม่มีแป้ง ไม่มีนม และไม่มีไข่
หมีน้อยจึงหยิบตะกร้าแล้วออกไปข้างนอก
แม่ไก่ให้ไข่สด ๆ สามฟอง
แม่วัวให้นมหนึ่งเหยือก
คนโม่แป้งให้แป้งหนึ่งถุง
กลับถึงบ้าน หมีน้อยก็ผสมทุกอย่างเข้าด้วยกัน
ไม่นานเค้กก็เสร็จ
หมีน้อยแต่งเค้กด้วยผลเบอร์รีและครีม
คุณยายดีใจมาก
แล้วทุกคนก็กินเค้กด้วยกัน จบแล้วจ้า!
"""
TALLYBIRD["TH"] = ("ใหม่", "ติดตั้ง", "เกมเพิ่มเติม")

GAME["MS"] = """
main
permainan lain
seterusnya
langkau
main lagi
tunjuk
set semula
ulang main
cetak
simpan
permainan perempuan lain
bantuan
menu
mula
masa
markah
petunjuk
petunjuk
permainan memasak
permainan dandan
masa tamat!
syabas!
kembali
cuba lagi
hidup
mati
siap
main sekali lagi
bar kegembiraan
rawak
nilai kami
nilai dan/atau komen permainan ini jika anda suka!
nilai sekarang
bukan sekarang
jangan tanya lagi
kertas dinding berjaya ditetapkan!
kertas dinding disimpan!
memuatkan...
sila tunggu...
keluar dari permainan?
ya
tidak
sambung permainan
tinggalkan permainan
ketik di sini\\untuk sambung
ketik
tahap
adakah anda suka\\permainan ini?
kami mohon maaf!\\beritahu kami cara menjadikan permainan ini lebih baik.
tinggalkan mesej anda
batal
hantar
terima kasih!
jika anda suka permainan ini,\\sila nilai kami!
hantar komen
taip mesej anda di sini
sejarah
muat
kertas dinding
album foto
ok
tutup
mudah
sukar
sederhana
pilih slot
teruskan
kedai
pasar
pilih imej
latar belakang
fantastik!
mengagumkan!
kerja yang bagus!
sangat bagus!
bagus!
menakjubkan!
hebat!
cemerlang!
kerja yang hebat!
sangat cantik!
tulis ganti?
markah terbaik
kedudukan dunia
pangkat
pemula
perantis
veteran
sifu
lagenda
super lagenda
permainan mini yang tersedia
tahniah!
permainan tamat
tong sampah
jeda
matlamat
sasaran
pilih mod
pilih tahap
pilih resipi
ketik untuk makan
mod arked
langkah
beli
jumlah pendapatan
syiling
saat
pendapatan
beli masa
hari
item baharu!
anda pasti?
matlamat hari ini
arahan
salah!
selesai!
memasak
kilang
menghias
kedai kecil
percuma
arked
statistik
pada suatu masa dahulu, ada seekor beruang kecil.
dia sangat suka membakar kek yang manis.
pada suatu pagi, dia bangun sangat awal.
hari itu hari jadi neneknya!
dia mahu membakar sebiji kek besar untuk nenek.
tetapi almari dapur kosong.
tiada tepung, tiada susu dan tiada telur.
jadi dia mengambil bakulnya dan keluar.
ayam betina memberinya tiga biji telur segar.
lembu memberinya sejag susu.
tukang kisar memberinya seguni tepung.
sampai di rumah, dia mencampurkan semuanya.
tidak lama kemudian, kek itu pun siap.
dia menghiasnya dengan beri dan krim.
nenek sangat gembira.
dan mereka makan kek itu bersama-sama. tamat!
"""
TALLYBIRD["MS"] = ("Baharu", "Pasang", "permainan lain")

# Entries whose line breaks legitimately differ from the English text's.
EXTRA_LINE_BREAKS = {("PL", "IDS_TR_ARE_YOU_SURE")}

NO_BREAK_SPACE = "\u00a0"


def game_texts(suffix):
    lines = GAME[suffix].strip("\n").split("\n")
    if len(lines) != len(GAME_KEYS):
        sys.exit(f"{suffix}: {len(lines)} game texts for {len(GAME_KEYS)} keys")
    texts = dict(zip(GAME_KEYS, lines))
    texts.update(zip(SAVE_FAILURE_KEYS, SAVE_FAILURES[suffix]))
    for key, text in OVERRIDES.get(suffix, {}).items():
        if key not in texts:
            sys.exit(f"{suffix}: override of unknown key {key}")
        texts[key] = text
    if suffix == "FR":
        texts = {k: v.replace(" !", NO_BREAK_SPACE + "!").replace(" ?", NO_BREAK_SPACE + "?")
                 for k, v in texts.items()}
    return texts


def check(suffix, texts, english):
    for key, text in texts.items():
        if not text.strip() or text != text.strip(" ") or "\r" in text or "\n" in text:
            sys.exit(f"{suffix}: bad text for {key}: {text!r}")
        if text.count("\\") != english[key].count("\\") and (suffix, key) not in EXTRA_LINE_BREAKS:
            sys.exit(f"{suffix}: line breaks of {key} differ from English: {text!r}")


def file_bytes(title, language, entries):
    lines = [f"// Horse Stable: {title}, {language}", ""]
    lines += [f"{key}={text}" for key, text in entries]
    lines.append(CLOSING_LINE)
    return ("\ufeff" + "".join(line + "\r\n" for line in lines)).encode("utf-8")


def main():
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    english_game = game_texts("EN")
    english_tallybird = dict(zip(TALLYBIRD_KEYS, TALLYBIRD["EN"]))
    for suffix, language in LANGUAGES:
        texts = game_texts(suffix)
        check(suffix, texts, english_game)
        entries = list(texts.items())
        if suffix == "FR":
            entries = [(FRENCH_COOKING_GAMES_KEY if k == "IDS_TR_COOKING GAMES" else k, v)
                       for k, v in entries]
        (OUT_DIR / f"LocalizationGAMETITLE_{suffix}.txt").write_bytes(
            file_bytes("game texts", language, entries))

        tallybird = dict(zip(TALLYBIRD_KEYS, TALLYBIRD[suffix]))
        check(suffix, tallybird, english_tallybird)
        (OUT_DIR / f"LocTALLYBIRD_{suffix}.txt").write_bytes(
            file_bytes("cross-promotion texts", language, tallybird.items()))
    print(f"wrote {2 * len(LANGUAGES)} files to {OUT_DIR.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
