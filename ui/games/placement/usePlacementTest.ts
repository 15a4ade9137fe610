// The placement test as the screen drives it: the phases, the staircase of the current part, the
// question shown and its answer, the results, and the placement adopted at the end.

import { computed, ref, shallowRef } from 'vue'
import { useRouter } from 'vue-router'
import type { ContentEntry, Level } from '../../content'
import { KEYS } from '../../shell/keys'
import { usePersisted } from '../../shell/persisted'
import { isFeatureReleased } from '../../shell/release'
import { useSettings } from '../../shell/settings'
import { useRecognitionClient } from '../../speech/recognitionClient'
import type { Random } from '../items'
import { CHOICE_SKILLS, isSpokenAnswerRight, isWrittenAnswerRight, itemKind, itemPool, makeQuestion, TEST_LEVELS, type PlacementQuestion } from './questions'
import { levelReached, recommend, recordRunAnswer, SKILLS, startRun, type Reached, type Skill, type SkillRun } from './staircase'

export type Phase = 'intro' | 'skillIntro' | 'question' | 'skillDone' | 'result'

export interface StoredPlacement {
  start: Level
  skipped: Level[]
  skills: Partial<Record<Skill, Reached>>
  at: number
}

export function usePlacementTest(random: Random = Math.random) {
  const settings = useSettings()
  const router = useRouter()
  const recognition = useRecognitionClient()
  const stored = usePersisted<string | null>(KEYS.placement, null)

  /** The speaking part needs the speaking game's feature and a way to record here. */
  const skills: readonly Skill[] = SKILLS.filter((skill) => skill !== 'oral' || (isFeatureReleased('production') && recognition.supported))

  const phase = ref<Phase>('intro')
  const skillIndex = ref(0)
  const run = shallowRef<SkillRun | null>(null)
  const results = ref<Partial<Record<Skill, Reached>>>({})
  const question = shallowRef<PlacementQuestion | null>(null)
  const chosen = ref<string | null>(null)
  const typed = ref('')
  const heard = ref<string | null>(null)
  const outcome = ref<'right' | 'wrong' | null>(null)
  let used = new Set<string>()

  const skill = computed(() => skills[skillIndex.value] as Skill)
  const lastPlacement = computed(() => {
    try {
      return stored.value ? (JSON.parse(stored.value) as StoredPlacement) : null
    } catch {
      return null
    }
  })
  const recommendation = computed(() => recommend(skills.filter((id) => id in results.value).map((id) => results.value[id] ?? null), TEST_LEVELS))

  function previousResult(): Reached | undefined {
    for (let index = skillIndex.value - 1; index >= 0; index--) {
      const id = skills[index] as Skill
      if (id in results.value) return results.value[id] ?? null
    }
    return undefined
  }

  function askNext(): void {
    const current = run.value
    if (!current || current.done) return endPart()
    const level = current.levels[current.index] as Level
    const pair = { native: settings.native, target: settings.target }
    const made = makeQuestion(current.skill, level, itemPool(level, itemKind(current.skill, level), pair), used, pair, random)
    if (!made) return endPart()
    question.value = made
    chosen.value = null
    typed.value = ''
    heard.value = null
    outcome.value = null
    phase.value = 'question'
  }

  function endPart(): void {
    recognition.cancel()
    const current = run.value
    if (current) results.value = { ...results.value, [current.skill]: levelReached(current) }
    phase.value = 'skillDone'
  }

  function start(): void {
    skillIndex.value = 0
    results.value = {}
    used = new Set()
    phase.value = 'skillIntro'
  }

  function startSkill(): void {
    run.value = startRun(skill.value, TEST_LEVELS, previousResult())
    askNext()
  }

  function answer(right: boolean): void {
    outcome.value = right ? 'right' : 'wrong'
    if (run.value) run.value = recordRunAnswer(run.value, right)
  }

  function choose(entry: ContentEntry): void {
    if (phase.value !== 'question' || outcome.value !== null || !CHOICE_SKILLS.includes(skill.value) || !question.value) return
    chosen.value = entry.id
    answer(entry.id === question.value.item.id)
  }

  function submitWriting(): void {
    if (skill.value !== 'ecriture' || outcome.value !== null || typed.value.trim() === '' || !question.value) return
    answer(isWrittenAnswerRight(typed.value, question.value.item[settings.target], settings.target))
  }

  async function toggleRecording(): Promise<void> {
    if (skill.value !== 'oral' || outcome.value !== null || !question.value) return
    if (recognition.phase === 'idle') {
      await recognition.start()
      return
    }
    if (recognition.phase !== 'recording') return
    const item = question.value
    const text = await recognition.stop(settings.target)
    if (text === null || question.value !== item || outcome.value !== null) return
    heard.value = text
    answer(isSpokenAnswerRight(text, item.item[settings.target], settings.target))
  }

  function next(): void {
    if (phase.value !== 'question' || outcome.value === null) return
    if (run.value?.done) endPart()
    else askNext()
  }

  function nextSkill(): void {
    if (skillIndex.value >= skills.length - 1) {
      phase.value = 'result'
      return
    }
    skillIndex.value += 1
    phase.value = 'skillIntro'
  }

  function skipSkill(): void {
    recognition.cancel()
    run.value = null
    nextSkill()
  }

  function adopt(): void {
    const placement: StoredPlacement = { ...recommendation.value, skills: { ...results.value }, at: Date.now() }
    stored.value = JSON.stringify(placement)
    void router.push('/')
  }

  return {
    skills, phase, skillIndex, skill, run, results, question, chosen, typed, heard, outcome, lastPlacement, recommendation,
    start, startSkill, skipSkill, choose, submitWriting, toggleRecording, next, nextSkill, adopt, retry: start,
  }
}
