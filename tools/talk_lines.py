"""Every line the characters speak: the opening story and the front and back talk of each level.

This is the one source of the talk-line table. tools/gen_talk_table.py turns it into the
compiled-in rows of both variants, game/dialogue/PeopleTalkRowsChinese.inc and
game/dialogue/PeopleTalkRowsEnglish.inc.

A talk group is a level string ("0-0" for the opening story), a side ("front" before the level,
"back" after it) and its lines in the order they are spoken. Each line gives its speaker and the
text in Simplified Chinese and in English:

    lily(mood, zh, en)             the main girl; mood 1 to 7 names "aniMood0101" to "aniMood0107"
    say(speaker, skin, mood, ...)  the four other characters (2 Mia, 3 Nina, 4 Leo, 5 Amy): the skin
                                   their skeleton wears for the line and their mood number
    narrate(zh, en, picture="")    narration without a name; a picture id shows that picture
                                   ("game/14_UI/peopleTalkCg/<id>.png") while the line is up
    role(name, zh, en)             a minor role with a name, from ROLES

other_mood gives the mood of the English variant where it differs from the Chinese one.

The chapters: 1 the school shows, 2 the music club, 3 the gym show, 4 the park show, 5 the ice
cream shop, 6 the cloth contest, 7 the game show, 8 the evening show.
"""

# The name of each main character in each variant: (Chinese, English).
SPEAKERS = {
    1: ("莉莉", "Lily"),
    2: ("米娅", "Mia"),
    3: ("妮娜", "Nina"),
    4: ("里奥", "Leo"),
    5: ("艾米", "Amy"),
}

# Minor roles: (Chinese name, English name). The Chinese text names each teacher, host and
# classmate; the English text calls them by what they are.
ROLES = {
    "homeroom": ("林老师", "Teacher"),
    "music": ("音乐老师", "Teacher"),
    "art": ("美术老师", "Teacher"),
    "judge": ("评委老师", "Teacher"),
    "principal": ("校长", "Principal"),
    "coach": ("王教练", "Coach"),
    "parkHost": ("公园主持人", "Host"),
    "contestHost": ("比赛主持人", "Host"),
    "tvHost": ("电视主持人", "Host"),
    "eveningHost": ("晚会主持人", "Host"),
    "grandma": ("妮娜奶奶", "Grandma"),
    "xiaomei": ("小美", "Classmate"),
    "xiaoyu": ("小雨", "Classmate"),
    "anan": ("安安", "Classmate"),
    "xiaojie": ("小杰", "Classmate"),
    "lele": ("乐乐", "Classmate"),
}

LILY, MIA, NINA, LEO, AMY, NARRATOR = 1, 2, 3, 4, 5, 6


def _mood(speaker, number):
    return f"aniMood{speaker:02d}{number:02d}"


def lily(mood, zh, en, other_mood=None):
    line = {"speaker": LILY, "skin": "", "mood": _mood(LILY, mood), "zh": zh, "en": en}
    if other_mood is not None:
        line["other_mood"] = _mood(LILY, other_mood)
    return line


def say(speaker, skin, mood, zh, en):
    return {"speaker": speaker, "skin": skin, "mood": _mood(speaker, mood), "zh": zh, "en": en}


def narrate(zh, en, picture="", other_mood=None):
    line = {"speaker": NARRATOR, "skin": picture, "mood": "", "zh": zh, "en": en}
    if other_mood is not None:
        line["other_mood"] = other_mood
    return line


def role(name, zh, en):
    line = narrate(zh, en)
    line["role"] = name
    return line


GROUPS = [
    # The opening story: Lily's first day, with her sketch book.
    ("0-0", "front", [
        narrate("小镇上有一所时装学校，今天，莉莉第一次走进了它的大门。",
                "In the little town there is a fashion school, and today Lily walks through its gate for the first time."),
        lily(1, "你好！我是莉莉，今天是我在时装学校的第一天！", "Hi! I'm Lily. Today is my first day at the fashion school!"),
        lily(2, "我最喜欢漂亮的衣服了，比什么都喜欢。", "I love pretty clothes more than anything."),
        lily(7, "这是我的画册，里面画满了我设计的裙子。", "This is my sketch book. It is full of my dress ideas."),
        lily(5, "快看，这是我的第一件设计！", "Look, this is my very first design!"),
        lily(2, "总有一天，我要成为真正的服装设计师！", "One day I want to be a real fashion designer!"),
    ]),

    # Chapter 1: the school shows.
    ("1-1", "front", [
        lily(5, "我的第一场校园时装秀！来挑一套清新又简单的衣服吧。",
             "My first school show! Let me pick a fresh and simple look."),
    ]),
    ("1-1", "back", [
        lily(2, "大家都在为我鼓掌！", "Everybody is clapping for me!"),
        lily(4, "刚才我的腿一直在发抖，还好没有摔倒。", "My legs were shaking the whole time. At least I didn't trip."),
        lily(7, "清新又简单……原来少一点反而更好看。", "Fresh and simple... so less can look even better."),
        lily(5, "我要把今天的衣服画进我的画册里！", "I'm going to draw today's outfit in my sketch book!"),
    ]),
    ("1-2", "front", [
        narrate("第二天早上，礼堂里坐满了同学。", "The next morning, the school hall is full of students."),
        role("homeroom", "同学们早上好！下一场校园秀的主题是成熟和优雅。",
             "Good morning, class! Our next school show is about a grown-up, elegant style."),
        lily(3, "成熟又优雅？就像参加晚会的淑女一样！", "Grown-up and elegant? Like a real lady at a party!"),
        narrate("林老师在黑板上写下两个词：成熟、优雅。",
                "The teacher writes two words on the board: grown-up and elegant."),
        lily(5, "我一定会努力的！", "I will do my best!"),
    ]),
    ("1-2", "back", [
        narrate("表演结束了，礼堂里响起热烈的掌声。", "The show is over, and the hall fills with loud applause."),
        lily(2, "哇，大家喜欢我的衣服！", "Wow, they liked my outfit!"),
        role("xiaomei", "莉莉，你的裙子好漂亮！是在哪里买的呀？",
             "Lily, your dress is so pretty! Where did you get it?"),
        say(AMY, "a", 2, "你好！你就是新来的女孩吧？你的搭配真可爱！",
            "Hello! You're the new girl, right? Your outfit was lovely!"),
        lily(3, "谢谢你！请问你是……", "Thank you! Who are you?"),
        say(AMY, "a", 1, "我叫艾米，是高年级的学生，也是音乐社的社长。",
            "I'm Amy. I'm in the upper class, and I lead the music club."),
        say(AMY, "a", 5, "我们每天下午都在体育馆里唱歌跳舞。", "We sing and dance in the gym every afternoon."),
        say(AMY, "a", 7, "很快，我们要为全校表演一场盛大的音乐会。",
            "Soon we will put on a big music show for the whole school."),
        lily(1, "音乐会？听起来太好玩了！", "A music show? That sounds like so much fun!", other_mood=7),
        say(AMY, "a", 4, "你愿意加入我们吗？我们正需要一个会搭配服装的女孩。",
            "Would you like to join us? We need a girl with a good eye for costumes."),
        lily(6, "我愿意！可是我还有最后一场校园秀要准备。",
             "Yes, please! But I still have one more school show to get ready for."),
        say(AMY, "a", 2, "那等你表演完，就来体育馆找我吧！", "Then come to the gym when it's done. I'll be waiting!"),
        lily(2, "一会儿见，艾米！", "See you soon, Amy!"),
        narrate("莉莉哼着小曲，蹦蹦跳跳地回到了教室。", "Lily skips back to class, humming a little song."),
    ]),
    ("1-3", "front", [
        say(MIA, "a", 1, "嗨，莉莉！我是米娅，美术课上就坐在你后面。",
            "Hi Lily! I'm Mia. I sit behind you in drawing class."),
        lily(2, "嗨，米娅！我好喜欢你包包上的小花。", "Hi Mia! I love the little flowers on your bag."),
        say(MIA, "a", 2, "是我自己缝的！最后一场校园秀，你准备好了吗？",
            "I sewed them myself! Are you ready for the last school show?"),
        lily(7, "差不多了。这次的主题是优雅和简单。", "Almost. This time the style is elegant and simple."),
        say(MIA, "a", 7, "简单最难啦！一件好看的单品，其他的不要太多。",
            "Simple is the hardest! One nice piece, and not too much else."),
        lily(5, "那我就选一条漂亮的裙子，再配一条小项链。",
             "Then I'll choose one pretty dress and a small necklace."),
        say(MIA, "a", 5, "太棒了，我坐在第一排给你加油！", "Perfect. I'll sit in the front row and cheer for you!"),
    ]),
    ("1-3", "back", [
        narrate("校园秀在热烈的掌声中结束了。", "The school show ends with a big round of applause."),
        say(MIA, "a", 3, "莉莉，你在台上太厉害了！", "Lily, you were amazing up there!"),
        lily(4, "我好紧张，膝盖一直在抖。", "I was so nervous, my knees were shaking."),
        say(MIA, "a", 8, "谁也看不出来，你走得就像真正的模特。",
            "Nobody could tell. You walked like a real model."),
        role("principal", "校园秀圆满结束，谢谢每一位同学的努力！",
             "Our school shows are over. Thank you, everyone, for your hard work!"),
        lily(5, "米娅，我们做到了！", "Mia, we did it!"),
        say(MIA, "a", 6, "可是校园秀都结束了，接下来做什么呢？", "But the school shows are all done. What now?"),
        lily(1, "艾米邀请我去体育馆，帮音乐社准备音乐会。",
             "Amy asked me to help the music club get ready for their music show in the gym."),
        say(MIA, "a", 5, "音乐社？我也可以去吗？我最喜欢跳舞了！", "The music club? Can I come too? I love to dance!"),
        lily(2, "当然可以！放学后我们一起去。", "Of course! Let's go together after class."),
        narrate("两个好朋友手挽着手，向体育馆走去。", "The two friends walk to the gym, arm in arm."),
        lily(2, "我已经听到音乐声了！", "I can hear the music already!"),
    ]),

    # Chapter 2: the music club and its music show.
    ("2-1", "front", [
        narrate("体育馆里，音乐社正在为音乐会做准备。", "In the gym, the music club is getting ready for its music show."),
        say(AMY, "b", 2, "莉莉，你来啦！欢迎加入音乐社。", "Lily, you came! Welcome to the music club."),
        lily(1, "嗨，艾米！我们先做什么？", "Hi Amy! What do we do first?"),
        say(AMY, "b", 1, "先来学节拍。仔细听鼓声。", "First we learn the beat. Listen to the drum."),
        role("music", "一、二、三、四！大家跟着我一起拍手。", "One, two, three, four! Clap along with me, everyone."),
        lily(2, "拍、拍、拍……这个好简单！", "Clap, clap, clap... this is easy!"),
        say(AMY, "b", 7, "现在，音符碰到线的时候就点一下。", "Now tap each note when it reaches the line."),
        say(AMY, "b", 5, "点得准，舞者就会跟着音乐跳起来。", "Tap on time, and the dancers move with the music."),
        lily(5, "我试试看，开始啦！", "I'll try. Here I go!"),
        narrate("老师按下播放键，音乐响了起来。", "The teacher presses play, and the music begins."),
    ]),
    ("2-1", "back", [
        role("music", "很好！你一直都跟上了节拍。", "Very good! You kept the beat all the way through."),
        lily(2, "太好玩了！", "That was so much fun!"),
        say(MIA, "a", 5, "莉莉！我在门口都看到了，你跳得真棒！",
            "Lily! I watched you from the door. You were great!"),
        say(AMY, "b", 3, "这是你的朋友吗？你好，我是艾米。", "Is this your friend? Hi, I'm Amy."),
        say(MIA, "a", 2, "我是米娅！我也可以加入音乐社吗？", "I'm Mia! Can I join the music club too?"),
        role("xiaoyu", "欢迎欢迎！跳舞的人越多，表演越热闹！", "Welcome! The more dancers, the better the show!"),
        narrate("从那天起，莉莉和米娅每天放学后都一起练习。",
                "From that day on, Lily and Mia practise together after school."),
    ]),
    ("2-2", "front", [
        narrate("一个星期后，音乐社开始练习一首新歌。", "A week later, the music club starts a new song."),
        say(AMY, "b", 6, "这首歌更快哦，要仔细看音符！", "This song is faster. Watch the notes carefully!"),
        lily(5, "更快？我的手指准备好了！", "Faster? My fingers are ready!"),
        say(AMY, "b", 5, "从头开始。一、二、三，走！", "From the top. One, two, three, go!"),
    ]),
    ("2-2", "back", [
        lily(2, "呼！我一个音符都没漏……嗯，差不多吧。", "Phew! I didn't miss a single note... well, almost."),
        say(MIA, "a", 2, "莉莉，你的舞步好流畅。", "Your dance steps were so smooth, Lily."),
        say(AMY, "b", 2, "你们俩学得真快，我为你们骄傲。", "You two learn so quickly. I'm proud of you."),
        role("anan", "艾米，快把演出服的事告诉她们！", "Amy, tell them about the costumes!"),
        say(AMY, "b", 1, "对了！音乐会上，每个舞者都需要一套演出服。",
            "Oh yes! For the music show, every dancer needs a stage costume."),
        lily(3, "演出服？那是我最喜欢的！", "Costumes? That's my favourite part!"),
        say(MIA, "a", 7, "莉莉画的裙子是我们班最好看的。", "Lily draws the best dresses in our class."),
        say(AMY, "b", 4, "那你愿意帮我们设计演出服吗？要在灯光下闪闪发亮的那种。",
            "Then will you draw our costumes, Lily? Bright ones that shine under the lights."),
        lily(5, "今晚我就开始画，我已经有好多点子了！", "I'll start tonight. I already have lots of ideas!"),
        narrate("那天晚上，莉莉在画册上画满了三页演出服。",
                "That night, Lily fills three pages of her sketch book with costumes."),
    ]),
    ("2-3", "front", [
        say(AMY, "b", 5, "今天就是音乐会啦！大家都准备好了吗？", "Today is the music show! Is everyone ready?"),
        say(MIA, "a", 6, "我的心跳得比鼓声还快！", "My heart is beating faster than the drum!"),
        lily(2, "我们的演出服在灯光下好漂亮。", "Our costumes look so pretty under the lights."),
        say(AMY, "b", 2, "这都要谢谢你，莉莉。现在，让我们表演到最好！",
            "That's thanks to you, Lily. Now let's play our very best!"),
        say(MIA, "a", 5, "莉莉，牵着我的手，我们一定行！", "Hold my hand, Lily. We can do this!"),
        lily(5, "让这场音乐会成为最棒的一场吧！", "Let's make this the best music show ever!"),
    ]),
    ("2-3", "back", [
        narrate("最后一首歌响起时，整个体育馆的人都站起来跟着拍手。",
                "When the last song plays, the whole gym stands up and claps along."),
        say(AMY, "b", 3, "听听大家的掌声！他们喜欢每一分钟。", "Listen to them! They loved every minute."),
        lily(4, "艾米，谢谢你让我参加音乐会。", "Amy, thank you for letting me be part of this."),
        say(AMY, "b", 2, "也谢谢你的演出服！莉莉，你是真正的设计师。",
            "And thank you for the costumes! You are a real designer, Lily."),
    ]),

    # Chapter 3: the gym show of sporty clothes, in three rounds.
    ("3-1", "front", [
        narrate("体育馆门口贴着一张海报：本周六，运动时装秀！",
                "A poster on the gym door says: Sports Fashion Show this Saturday!", other_mood=" " * 11),
        say(MIA, "b", 3, "莉莉快看！体育馆里有时装秀，全是运动风的衣服。",
            "Lily, look! A fashion show in the gym, all about sporty clothes."),
        lily(2, "运动风的衣服也可以很可爱！", "Sporty clothes can be cute too!"),
        role("coach", "女孩们好！第一轮的主题是轻松休闲，要穿得方便活动！",
             "Hello, girls! The first round is light and casual. Clothes you can move in!"),
        say(MIA, "b", 7, "轻松休闲……像T恤和软软的鞋子吗？", "Light and casual... like a T-shirt and soft shoes?"),
        lily(5, "对！穿着可以跑也可以跳。", "Yes! Something you can run and jump in."),
    ]),
    ("3-1", "back", [
        say(MIA, "b", 5, "教练给你的掌声最响亮！", "The coach clapped the loudest for you!"),
        lily(2, "我觉得是舒服的鞋子让我走得更快。", "I think my comfy shoes made me walk faster."),
        say(MIA, "b", 8, "下一轮我来当观众，我要记笔记！", "Next round I'll watch and take notes!"),
        lily(2, "哈哈，你说话的样子好像我们老师。", "Haha, you sound just like our teacher."),
    ]),
    ("3-2", "front", [
        role("xiaojie", "莉莉，教练贴出第二轮的主题了：休闲又简单！",
             "Lily, the coach just put up round two: casual and simple!"),
        say(MIA, "b", 7, "又是简单，还记得校园秀吗？", "Simple again. Remember the school show?"),
        lily(1, "一件好看的单品，其他的不要太多。我记得！",
             "One nice piece, and not too much else. I remember!"),
        say(MIA, "b", 4, "我把我的幸运手链带来了，也许能帮到你。",
            "I brought you my lucky bracelet. Maybe it will help."),
        lily(4, "谢谢你，米娅。今天我就戴上它。", "Thank you, Mia. I'll wear it today."),
    ]),
    ("3-2", "back", [
        lily(5, "米娅，你的幸运手链真的很灵！", "Mia, your lucky bracelet really worked!"),
        say(MIA, "b", 8, "不，是你自己厉害！手链只是在旁边看着。",
            "No, that was you! The bracelet just watched."),
        lily(2, "哈哈！只剩最后一轮了。", "Haha! Only one round left now."),
        say(MIA, "b", 1, "最后一轮是运动风，要看起来又强壮又敏捷。",
            "The last round is sporty. You need to look strong and quick."),
        lily(7, "那我需要一双跑鞋和一顶帽子。", "Then I'll need running shoes and a cap."),
        say(MIA, "b", 2, "还要一个大大的笑容，评委最喜欢笑容了。", "And a big smile. The judges love a big smile."),
        lily(2, "大大的笑容，我最会了！", "A big smile? I'm great at those!"),
    ]),
    ("3-3", "front", [
        say(MIA, "b", 3, "莉莉，体育馆坐满了人！连校长都来了。", "Lily, the gym is full! Even the principal is here."),
        lily(6, "哎呀，我又开始紧张了。", "Oh no, now I'm nervous again."),
        say(MIA, "b", 1, "吸气……呼气。你已经准备好了。", "Breathe in... and out. You are ready."),
        lily(7, "运动又轻快，我知道该穿什么了。", "Sporty and light. I know just what to wear."),
        say(MIA, "b", 5, "加油，莉莉，加油！", "Go, Lily, go!"),
    ]),
    ("3-3", "back", [
        say(MIA, "b", 5, "你赢得了运动时装秀！全场都在为你欢呼！",
            "You won the gym show! Everyone is cheering for you!"),
        lily(3, "我真不敢相信。米娅，快捏我一下！", "I can't believe it. Pinch me, Mia!"),
        say(MIA, "b", 8, "捏！看吧？是真的。", "Pinch! See? It's real."),
        lily(4, "哎哟！好吧，是真的。谢谢你每天陪我练习。",
             "Ouch! Okay, it's real. Thank you for practising with me every day."),
        say(MIA, "b", 4, "这就是好朋友呀。", "That's what best friends are for."),
        lily(5, "明天我们去公园庆祝吧！", "Let's go to the park tomorrow to celebrate!"),
    ]),

    # Chapter 4: the flower park show, where Lily meets Leo and his camera.
    ("4-1", "front", [
        narrate("星期天，小镇公园里开满了鲜花，到处都是人。",
                "On Sunday, the town park is full of flowers and people."),
        lily(2, "好晴朗的天气！公园真漂亮。", "What a sunny day! The park looks so pretty."),
        role("parkHost", "欢迎来到鲜花公园时装秀！每个人都可以报名参加！",
             "Welcome to the Flower Park Show! Everyone can sign up and join in!"),
        lily(3, "公园里的时装秀？我一定要参加！", "A fashion show in the park? I have to join!"),
        say(LEO, "b", 1, "嗨！你也来报名吗？我叫里奥。", "Hi! Are you signing up too? I'm Leo."),
        lily(1, "嗨，里奥，我叫莉莉。你是模特吗？", "Hi Leo, I'm Lily. Are you a model?"),
        say(LEO, "b", 2, "不是，我是拍照的。这台相机是我最好的朋友。",
            "No, I take the photos. This camera is my best friend."),
        lily(7, "第一轮的主题是简单轻快……就像春天的风。",
             "The first style is simple and light... like the spring wind."),
        lily(5, "一条轻轻的裙子，再配一双凉鞋！", "A light dress and a pair of sandals!"),
        say(LEO, "b", 5, "你走过喷泉的时候，我来给你拍照。", "I'll take your picture when you walk past the fountain."),
        narrate("音乐响起，模特们一个接一个走上舞台。", "The music starts, and the models walk onto the stage one by one."),
    ]),
    ("4-1", "back", [
        role("parkHost", "太美了！让我们给她热烈的掌声！", "Lovely! Let's give her a big hand!"),
        lily(2, "风吹起我的裙子，就和我画的一模一样！",
             "The wind blew my dress just like in my sketch!"),
        narrate("里奥拍下一张照片，拿给莉莉看，还竖起了大拇指。",
                "Leo takes a photo, shows it to Lily and gives her a thumbs-up."),
    ]),
    ("4-2", "front", [
        narrate("下个周末，公园时装秀在湖边继续举行。", "The next weekend, the park show goes on by the lake."),
        say(LEO, "b", 5, "莉莉！我把上周的照片洗出来了，快看！",
            "Lily! I printed the photo from last week. Look!"),
        lily(3, "哇，这真的是我吗？像杂志封面一样！", "Wow, is that really me? It looks like a magazine!"),
        say(LEO, "b", 4, "送给你吧，我洗了两张。", "You can keep it. I printed two."),
        lily(2, "谢谢你，里奥！我要把它夹在画册里。", "Thank you, Leo! I'll put it in my sketch book."),
        role("parkHost", "今天的主题是优雅和现代，线条要简洁哦！",
             "Today's style is elegant and modern. Clean lines, please!"),
        lily(7, "优雅又现代……嗯，这个我还没试过。", "Elegant and modern... hmm, that's a new one."),
        say(LEO, "b", 1, "想想公园旁边那座高高的玻璃大楼。", "Think of the tall glass building next to the park."),
        narrate("莉莉抬头望向那座大楼，它在阳光下闪闪发亮。",
                "Lily looks up at the building, shining in the sun."),
        lily(3, "我明白了！又直又亮，但还是很优雅。", "I see! Straight and shiny, but still graceful."),
        lily(5, "一条利落的裙子，配一个亮色的包！", "A smooth dress with one bright bag!"),
        say(LEO, "b", 2, "就是这样！我在湖边等你。", "That's it! I'll be waiting by the lake with my camera."),
        lily(1, "该去换衣服啦！", "Time to get ready!"),
    ]),
    ("4-2", "back", [
        say(LEO, "b", 5, "这是我今年拍过最好的一张照片！", "That's the best picture I've taken all year!"),
        lily(3, "真的吗？你每次都这么说。", "Really? You always say that."),
        say(LEO, "b", 4, "哈哈，可这次是认真的。", "Haha, but this time I mean it."),
        lily(7, "只剩最后一场公园秀了，主题是什么呢？", "Only one more park show. What's the style?"),
        say(LEO, "b", 1, "我听说是甜美可爱，就像糖果一样！", "I heard it's sweet and cute. Like candy!"),
    ]),
    ("4-3", "front", [
        narrate("公园秀的最后一天，粉红色的气球飘在树梢上。",
                "It's the last day of the park show, and pink balloons float above the trees."),
        lily(3, "粉红色的气球！今天的主题一定是甜美可爱。", "Pink balloons! Today's style must be sweet and cute."),
        say(LEO, "b", 2, "没错！今天来了好多小朋友。", "That's right! Lots of children came to watch today."),
        lily(1, "最后一场啦，要穿上我最甜美的衣服！", "It's the final show. Time for my sweetest outfit!"),
        lily(5, "粉色的裙子，头上戴个蝴蝶结，再穿一双亮晶晶的小鞋子。",
             "A pink dress, a bow in my hair and little shiny shoes."),
        say(LEO, "b", 4, "再配一个爱心包包怎么样？", "And maybe a heart-shaped bag?"),
        lily(2, "里奥，你也快变成设计师啦！", "Leo, you're turning into a designer too!"),
        say(LEO, "b", 5, "快去吧，音乐开始了！", "Hurry, the music is starting!"),
    ]),
    ("4-3", "back", [
        role("parkHost", "鲜花公园时装秀的冠军是……莉莉！",
             "And the winner of the Flower Park Show is... Lily!"),
        lily(3, "我？我赢了？", "Me? I won?"),
        say(LEO, "b", 5, "恭喜你！笑一个，再拍一张！", "Congratulations! Smile, one more photo!"),
        lily(2, "茄子！", "Cheese!"),
        narrate("第一排的小朋友们把花瓣抛向空中。", "The children in the front row throw flower petals into the air."),
        say(LEO, "b", 1, "我们去庆祝吧。你知道主街上新开的冰淇淋店吗？",
            "Let's celebrate. Do you know the new ice cream shop on Main Street?"),
        lily(5, "冰淇淋？好呀好呀！", "Ice cream? Yes, please!"),
    ]),

    # Chapter 5: the ice cream shop of Nina's grandma.
    ("5-1", "front", [
        narrate("主街上有一家小店，屋顶上立着一个大大的冰淇淋甜筒。",
                "On Main Street there is a little shop with a big ice cream cone on its roof."),
        role("grandma", "欢迎光临！今天你们可以自己做冰淇淋哦。",
             "Welcome! Today you can make your own ice cream."),
        say(LEO, "c", 1, "选好水果和配料，做好的冰淇淋就归你啦！",
            "You choose the fruit and the toppings, and then it's all yours!"),
        lily(5, "我要做一个草莓加芒果的！", "I want to make one with strawberries and mango!"),
    ]),
    ("5-1", "back", [
        lily(5, "里奥你看！粉色、黄色，上面还有一颗樱桃！",
             "Look, Leo! Pink, yellow and a cherry on top!"),
        say(LEO, "c", 2, "漂亮得都舍不得吃了。", "It looks too pretty to eat."),
        lily(2, "可是吃起来更棒！", "But it tastes even better!"),
        say(AMY, "d", 3, "莉莉？里奥？原来你们俩认识呀！", "Lily? Leo? I didn't know you two knew each other!"),
        lily(1, "艾米！里奥在公园秀上给我拍过照片。", "Amy! Leo took my photos at the park show."),
        say(LEO, "c", 4, "嗨，艾米。莉莉可是冠军哦。", "Hi Amy. Lily was the winner, you know."),
        say(AMY, "d", 2, "那当然！我们音乐会的演出服都是她设计的。",
            "Of course she was! She designed all our music show costumes."),
        say(AMY, "d", 7, "你们在这里做什么呢？", "So what are you two doing here?"),
        lily(2, "做冰淇淋！你也想尝一个吗？", "Making ice cream! Would you like one?"),
        say(AMY, "d", 5, "想！请帮我做一个蓝莓味的。", "Yes! Make me one with blueberries, please."),
        lily(5, "一份蓝莓冰淇淋，马上就好！", "One blueberry ice cream, coming right up!"),
        say(AMY, "d", 6, "小心，它开始化了！", "Careful, it's starting to melt!"),
        lily(3, "快，从下面开始吃！", "Quick, eat it from the bottom!"),
        say(AMY, "d", 2, "嗯，真好吃，莉莉。", "Mmm, this is delicious, Lily."),
        lily(4, "我是不是也可以在这里打工呀？", "Maybe I should work here too?"),
        say(AMY, "d", 4, "会做冰淇淋的设计师，为什么不呢？", "A designer who makes ice cream? Why not?"),
    ]),
    ("5-2", "front", [
        narrate("第二天，莉莉带着米娅来到冰淇淋店。", "The next day, Lily brings Mia to the ice cream shop."),
        say(MIA, "c", 3, "这就是那家有名的店呀！闻起来甜甜的。", "So this is the famous shop! It smells like sugar."),
        role("grandma", "你们又来啦！今天有好多新鲜水果。", "Hello again! We have lots of fresh fruit today."),
        lily(1, "米娅，我们一人做一个，然后交换吧。", "Mia, let's each make one and swap."),
        say(MIA, "c", 8, "一言为定！我的要加香蕉和巧克力。", "Deal! Mine will have bananas and chocolate."),
        lily(5, "我的要有彩虹所有的颜色！", "And mine will have all the colours of the rainbow!"),
    ]),
    ("5-2", "back", [
        narrate("一个系着条纹围裙的女孩从厨房里走了出来。",
                "A girl in a striped apron comes out of the kitchen."),
        say(NINA, "a", 5, "哇，这个彩虹冰淇淋是你自己做的吗？", "Wow, did you make that rainbow ice cream yourself?"),
        lily(1, "是呀！我叫莉莉。你在这里工作吗？", "Yes! I'm Lily. Do you work here?"),
        say(NINA, "a", 4, "我叫妮娜，这是我奶奶的店，放学后我来帮忙。",
            "I'm Nina. This is my grandma's shop. I help her after school."),
        lily(2, "你奶奶的冰淇淋是全镇最好吃的！", "Your grandma's ice cream is the best in town!"),
        role("grandma", "呵呵，谢谢你，孩子。妮娜，把秘密配料给她看看吧。",
             "Oh ho, thank you, dear. Nina, show her the secret topping."),
        say(NINA, "a", 1, "明天再来，我就给你看！", "Come back tomorrow, and I'll show you!"),
    ]),
    ("5-3", "front", [
        say(NINA, "a", 5, "就是它，秘密配料：蜂蜜加脆脆的坚果！",
            "Here it is, the secret topping: honey and crunchy nuts!"),
        lily(2, "嗯，闻起来好香。", "Mmm, it smells wonderful."),
        say(NINA, "a", 6, "今天会来好多客人，你能帮我一起做冰淇淋吗？",
            "Lots of people are coming today. Can you help me make ice cream?"),
        lily(3, "真的吗？我太愿意了！", "Really? I'd love to!"),
        say(NINA, "a", 1, "仔细听每位客人想要什么，再尽快选好水果和配料。",
            "Listen to what each customer wants,\nthen pick the fruit and toppings as fast as you can."),
        lily(7, "尽快选好，我记住了！", "As fast as I can. Got it!"),
        say(NINA, "a", 5, "第一位客人来了，开始吧！", "Here comes the first customer. Let's go!"),
        lily(5, "欢迎光临！您想要什么口味？", "Welcome! Which flavour would you like?"),
    ]),
    ("5-3", "back", [
        say(NINA, "a", 5, "我们做到了！每个人都拿到了想要的冰淇淋。",
            "We did it! Everyone got the ice cream they wanted."),
        lily(2, "我的胳膊好酸，不过真好玩！", "My arms are tired, but that was fun!"),
        say(NINA, "a", 4, "奶奶说，你随时都可以来。", "Grandma says you can come any time."),
        lily(1, "妮娜，你也喜欢衣服吗？有空来我们学校玩吧！",
             "Nina, do you like clothes too? Come and visit our school some day!"),
        say(NINA, "a", 5, "好呀！我经常给我的娃娃缝小裙子呢！", "I'd love to! I sew little dresses for my dolls!"),
    ]),

    # Chapter 6: the cloth contest: cutting, sewing, dyeing and decorating a dress.
    ("6-1", "front", [
        narrate("回到学校，体育馆里传来一个大消息。", "Back at school, there is big news in the gym."),
        say(AMY, "d", 5, "莉莉，米娅！小镇要举办布料设计大赛啦！",
            "Lily, Mia! The town is holding a cloth design contest!"),
        say(MIA, "c", 3, "布料设计大赛？那是什么？", "A cloth design contest? What's that?"),
        say(AMY, "d", 1, "自己做布料，再把它缝成一条裙子。", "You make your own cloth and sew it into a dress."),
        lily(3, "我可以自己做布料？从头开始做？", "I get to make the cloth myself? From the very start?"),
        role("art", "没错。你们要自己裁剪、缝制、染色，再装饰它。",
             "That's right. You cut it, sew it, dye it and decorate it yourself."),
        narrate("美术老师说，最好的裙子会被送到小镇的游戏秀上。",
                "The art teacher says the best dresses will go to the town's big game show."),
        say(MIA, "c", 5, "莉莉，你一定要参加！", "Lily, you have to enter!"),
        lily(5, "我参加！米娅，你能帮我吗？", "I will! Mia, will you help me?"),
        say(MIA, "c", 2, "当然，我来帮你拿别针！", "Of course. I'll hold the pins!"),
        say(AMY, "d", 2, "祝你们好运！", "Good luck, you two!"),
    ]),
    ("6-1", "back", [
        say(MIA, "c", 2, "你的第一条裙子！剪得真整齐。", "Your first dress! The cutting is so neat."),
        lily(6, "缝的时候最难了，看看我的手指！", "The sewing was the hardest part. Look at my fingers!"),
        say(MIA, "c", 7, "下次我们选一块更鲜艳的布吧。", "Next time, let's choose a brighter cloth."),
        lily(2, "好呀！也许选一块有花的。", "Yes! Maybe one with flowers on it."),
    ]),
    ("6-2", "front", [
        narrate("一天下午，有人敲响了美术教室的门。", "One afternoon, someone knocks on the art room door."),
        say(NINA, "b", 4, "你好！莉莉是在这里上课吗？", "Hello! Is this where Lily has her classes?"),
        lily(3, "妮娜！你来啦！", "Nina! You came!"),
        say(MIA, "c", 3, "莉莉，她是谁呀？", "Who's this, Lily?"),
        say(NINA, "b", 5, "我是冰淇淋店的妮娜。我想学做裙子！",
            "I'm Nina, from the ice cream shop. I want to learn to make dresses!"),
    ]),
    ("6-2", "back", [
        say(NINA, "b", 5, "我把布染成了草莓粉色！", "I dyed my cloth strawberry pink!"),
        say(MIA, "c", 8, "就像你家的冰淇淋，妮娜！", "It's just like your ice cream, Nina!"),
        lily(2, "你真的做得很好。", "You're really good at this."),
        say(NINA, "b", 4, "那是因为你教我呀。", "Only because you showed me how."),
        say(MIA, "c", 5, "现在缝纫社有我们三个好朋友啦！", "Now there are three friends in the sewing club!"),
        lily(5, "我们再做一条裙子，做一条最好的去参加比赛。",
             "Let's make one more dress, our best one, for the contest."),
    ]),
    ("6-3", "front", [
        lily(1, "明天就要比赛了。", "The contest is tomorrow."),
        say(MIA, "c", 7, "你的裙子还需要一点特别的东西。", "Your dress needs something special on it."),
        say(NINA, "b", 5, "加一圈花边怎么样？就像冰淇淋甜筒的边。",
            "What about lace, like the edge of an ice cream cone?"),
        lily(3, "花边！好主意。", "Lace! What a great idea."),
        say(MIA, "c", 2, "再加几颗亮亮的纽扣，大家都喜欢纽扣。", "And some shiny buttons. Everybody loves buttons."),
        lily(7, "裁剪、缝制、染色，然后加上花边和纽扣……", "Cut, sew, dye, and then the lace and the buttons..."),
        say(MIA, "c", 5, "我来拿别针，和以前一样。", "I'll hold the pins, like always."),
        lily(4, "有你们俩在，我一定不会出错！", "With you two here, I can't go wrong!"),
        say(NINA, "b", 1, "我来递剪刀。", "And I'll pass you the scissors."),
        lily(5, "开始吧！", "Let's start!"),
    ]),
    ("6-3", "back", [
        narrate("评委们慢慢走过每一条裙子。", "The judges walk slowly past every dress."),
        role("contestHost", "最后一条裙子，十二号！请设计师上台。",
             "Our last dress, number twelve! Will the designer come up, please?"),
        lily(4, "是我做的！我的朋友们也帮了我。", "That's mine! My friends helped me."),
        role("judge", "真漂亮。这条裙子将被送到游戏秀上！", "It's lovely. This dress goes to the game show!"),
        say(AMY, "d", 5, "莉莉！我听到消息了，你做到了！", "Lily! I heard the news. You did it!"),
        lily(5, "艾米！我要去参加游戏秀啦！", "Amy! I'm going to be on the game show!"),
        say(AMY, "d", 7, "那你需要最棒的搭配。游戏秀一共有三轮哦。",
            "Then you need your best outfits ever. The show has three rounds."),
        lily(6, "三轮？我得赶快开始准备了。", "Three rounds? I'd better start planning."),
        say(AMY, "d", 1, "我来帮你练习。明天来体育馆吧。", "I'll help you practise. Come to the gym tomorrow."),
        narrate("回家的路上，莉莉一直抱着她的裙子。", "Lily hugs her dress all the way home."),
    ]),

    # Chapter 7: the town's game show, in three rounds.
    ("7-1", "front", [
        narrate("游戏秀就要来到小镇了，练习在学校体育馆里开始。",
                "The game show is coming to town, and the practice starts in the school gym."),
        say(AMY, "e", 5, "欢迎来参加游戏秀练习，大家好！", "Welcome to game show practice, everyone!"),
        say(MIA, "d", 7, "艾米，游戏秀是怎么玩的？", "Amy, how does the game show work?"),
        say(AMY, "e", 1, "每一轮都有一个主题。换好衣服走一圈，评委就会给星星。",
            "Each round has a style. You dress up and walk,\nand the judges give you stars."),
        role("tvHost", "我就是主持人！未来的明星们，你们好！", "And I'm the host! Hello, future stars!"),
        lily(3, "哇，是电视上的那位主持人！", "Wow, the real host from TV!"),
        role("tvHost", "第一轮的主题是活泼和现代。", "The first round is lively and modern."),
        say(MIA, "d", 1, "活泼就是颜色多多，对吧？", "Lively means lots of colour, right?"),
        say(AMY, "e", 7, "对。现代就是新潮又清爽。", "Right. And modern means new and fresh."),
        lily(7, "那就是鲜艳的颜色，再配一件酷酷的夹克。", "Bright colours and a cool jacket, then."),
        say(AMY, "e", 2, "很好。现在走给我看看。", "Good. Now show me your walk."),
        lily(4, "像这样吗？", "Like this?"),
        say(AMY, "e", 6, "抬起下巴，肩膀向后。好多啦！", "Chin up, shoulders back. Much better!"),
        say(MIA, "d", 5, "莉莉，你已经像个电视明星了！", "Lily, you look like a TV star already!"),
        narrate("主持人笑着竖起大拇指：“很好，保持这个笑容！”",
                "The host laughs and gives a thumbs-up: \"Very nice. Keep that smile!\""),
        say(AMY, "e", 3, "还有一点：镜头喜欢动作。走到头的时候转个身！",
            "One more thing: the cameras love movement. Turn at the end!"),
        lily(5, "走、停、转身、微笑。记住了！", "Walk, stop, turn and smile. Got it!"),
        narrate("莉莉一直练习走台步，直到太阳下山。", "Lily practises her walk until the sun goes down."),
        say(AMY, "e", 4, "你准备好了。去赢星星吧！", "You're ready. Go and win those stars!"),
    ]),
    ("7-1", "back", [
        say(NINA, "b", 5, "莉莉！我在奶奶的店里看到你上电视了！", "Lily! I saw you on TV at Grandma's shop!"),
        lily(6, "妮娜！我表现得还好吗？我好紧张。", "Nina! Was I okay? I was so nervous."),
    ]),
    ("7-2", "front", [
        role("tvHost", "欢迎回到第二轮！今天的主题是动感和现代。",
             "Welcome back to round two! Today the style is active and modern."),
        say(NINA, "b", 5, "我给大家带了柠檬水！", "I brought lemonade for everyone!"),
        say(MIA, "d", 1, "谢谢你，妮娜！莉莉，动感就是穿着方便活动的衣服。",
            "Thanks, Nina! Lily, active means clothes you can move in."),
        lily(7, "就像运动时装秀！运动风，再加一点新潮。",
             "Like the gym show! Sporty, but with a modern touch."),
        say(NINA, "b", 1, "穿一双亮闪闪的运动鞋怎么样？", "Maybe shiny sneakers?"),
        say(MIA, "d", 5, "再配一件运动夹克！", "And a sporty jacket!"),
        lily(5, "你们俩是最棒的队友。出发！", "You two are the best team. Let's go!"),
    ]),
    ("7-2", "back", [
        role("tvHost", "评委给出了……三颗星！太精彩了！", "The judges give... three stars! What a round!"),
        say(MIA, "d", 5, "三颗星，莉莉！三颗！", "Three stars, Lily! Three!"),
        lily(5, "我开心得想跳舞！", "I'm so happy I could dance!"),
        narrate("莉莉在舞台上跳起了小舞，观众们跟着拍手。",
                "Lily does a little dance on the stage, and the audience claps along."),
    ]),
    ("7-3", "front", [
        say(MIA, "d", 5, "就是现在，决赛！主题是活泼又动感！", "This is it, the final round. Lively and active!"),
        lily(2, "我最喜欢的颜色，配上我最喜欢的鞋子。", "My favourite colours and my favourite shoes."),
        say(MIA, "d", 4, "不管结果怎么样，我都为你骄傲。", "Whatever happens, I'm proud of you."),
        lily(4, "谢谢你，米娅。我上场啦！", "Thank you, Mia. Here I go!"),
    ]),
    ("7-3", "back", [
        role("tvHost", "今年游戏秀的冠军是……莉莉！", "The winner of this year's game show is... Lily!"),
        lily(3, "我赢得了游戏秀！", "I won the game show!"),
        say(MIA, "d", 8, "你做到了！你真的做到了！", "You did it! You really did it!"),
        narrate("主持人递给莉莉一个金色的信封：晚会时装秀的邀请函！",
                "The host hands Lily a golden envelope: an invitation to the Evening Show!"),
        lily(5, "晚会时装秀？那是一年中最盛大的时装秀！",
             "The Evening Show? That's the biggest show of the year!"),
    ]),

    # Chapter 8: the evening show, three nights in the great hall.
    ("8-1", "front", [
        say(MIA, "d", 3, "晚会时装秀的邀请函！就像做梦一样。", "An invitation to the Evening Show! It's like a dream."),
        lily(2, "那是一个穿长裙、听轻音乐的晚会。", "It's a party with long dresses and soft music."),
        say(MIA, "d", 1, "第一晚的主题是舞会和甜美。", "The first night's style is prom and sweet."),
        lily(5, "蓬蓬裙，再戴一顶小皇冠！", "A puffy skirt and a little tiara!"),
        say(MIA, "d", 2, "就像舞会上的公主。", "Like a princess at a ball."),
        lily(4, "让今晚成为难忘的一夜吧。", "Let's make it a night to remember."),
    ]),
    ("8-1", "back", [
        narrate("大厅里闪着柔和的金色灯光。", "The hall glows with soft golden lights."),
        say(NINA, "b", 5, "莉莉，你就像一位公主！", "Lily, you looked like a princess!"),
        say(MIA, "d", 3, "妮娜！你也来啦！", "Nina! You came too!"),
        role("lele", "莉莉，我们可以和你合影吗？", "Lily, can we take a photo with you?"),
        lily(2, "当然！你们都在这里，我好开心。", "Of course! I'm so glad you're all here."),
    ]),
    ("8-2", "front", [
        say(NINA, "b", 5, "第二晚的主题是华丽和大胆，到处都闪闪发光！",
            "The second night is glamorous and bold. Sparkles everywhere!"),
        say(MIA, "d", 2, "闪亮的耳环，再配一条长裙！", "Shiny earrings and a long dress!"),
        lily(7, "还要一只能映出灯光的手链。", "And a bracelet that catches the light."),
        say(MIA, "d", 5, "莉莉，你会像星星一样闪耀。", "You'll shine like a star, Lily."),
    ]),
    ("8-2", "back", [
        say(MIA, "d", 8, "所有人都在看你！", "Everyone was looking at you!"),
        say(NINA, "b", 4, "连灯光都羡慕你啦。", "Even the lights looked jealous."),
        lily(2, "哈哈！只剩最后一晚了。", "Haha! Only the last night is left."),
        say(MIA, "d", 7, "最盛大的一晚，今晚好好休息吧！", "The biggest one of all. Get some good rest tonight!"),
    ]),
    ("8-3", "front", [
        narrate("晚会时装秀的最后一晚到来了。", "The last night of the Evening Show has come."),
        say(LEO, "d", 5, "莉莉！今晚的照片由我来拍。", "Lily! They asked me to take the photos tonight."),
        lily(3, "里奥！太好了，是你来拍！", "Leo! I'm so glad it's you."),
        role("eveningHost", "今晚的主题是优雅和华丽，这是今年的最后一场秀！",
             "Tonight's style is elegant and glamorous. It's our last show of the year!"),
        lily(5, "优雅又华丽。这是我今年最后一次走秀，一定要闪闪发光！",
             "Elegant and glamorous. My last walk of the year, so let's make it shine!"),
    ]),
    ("8-3", "back", [
        role("eveningHost", "女士们，先生们，今晚的明星：莉莉！",
             "Ladies and gentlemen, the star of our Evening Show: Lily!"),
        lily(2, "谢谢大家！", "Thank you, everyone!"),
        say(LEO, "d", 2, "莉莉，看这边！这张要上报纸头版。", "Look this way, Lily! This one is for the front page."),
        lily(5, "里奥，别忘了米娅、妮娜和艾米！", "Leo, don't forget Mia, Nina and Amy!"),
        say(LEO, "d", 1, "大家都靠近一点！一、二、三！", "Everybody come in close! One, two, three!"),
        role("principal", "莉莉，我们学校为你骄傲。", "Lily, our whole school is proud of you."),
        lily(4, "没有朋友们，我一个人做不到。", "I couldn't have done it without my friends."),
        say(LEO, "d", 4, "洗好啦：今年最棒的一张照片！", "Here it is: the photo of the year!"),
        lily(2, "这张照片太完美了，我要永远珍藏。", "This photo is perfect. I'll keep it forever."),
        narrate("主持人向大家鞠躬：“谢谢大家，晚安！”",
                "The host bows to everyone: \"Thank you all for coming, and good night!\""),
        lily(7, "这是我最棒的一年。", "This has been the best year ever."),
        narrate("从第一场校园秀到晚会时装秀，莉莉从来没有停止过梦想。",
                "From her first school show to the Evening Show, Lily never stopped dreaming.", picture="cg001"),
        narrate("她学会了缝纫和跳舞，做了很多冰淇淋，也交到了很多好朋友。",
                "She sewed and she danced, she made lots of ice cream, and she made many good friends.",
                picture="cg001"),
        narrate("每一个新的一天，都有一条新的裙子等着她去画。",
                "And every new day brought a new dress for her to draw.", picture="cg001"),
        narrate("（完）", "The End", picture="cg001"),
    ]),
]
