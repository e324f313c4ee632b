import { useState } from 'react';
import { listTexts, withListText, type ListField, type ListTexts } from './listFields';
import type { Question } from './question';

/**
 * Editing a form's list of questions. List fields keep the text as typed (so a
 * trailing ";" survives), while the question itself holds the split list.
 */
export function useQuestionList<F extends { questoes: Question[] }>(
  form: F,
  onChange: (form: F) => void,
  newQuestion: () => Question,
) {
  const [texts, setTexts] = useState<ListTexts[]>(() => form.questoes.map((q) => listTexts(q)));

  const setQuestion = (i: number, q: Question) =>
    onChange({ ...form, questoes: form.questoes.map((old, j) => (j === i ? q : old)) });
  const setListText = (i: number, field: ListField, text: string) => {
    setTexts((all) => all.map((t, j) => (j === i ? { ...t, [field]: text } : t)));
    setQuestion(i, withListText(form.questoes[i], field, text));
  };
  const addQuestion = () => {
    setTexts((all) => [...all, {}]);
    onChange({ ...form, questoes: [...form.questoes, newQuestion()] });
  };
  const removeQuestion = (i: number) => {
    setTexts((all) => all.filter((_, j) => j !== i));
    onChange({ ...form, questoes: form.questoes.filter((_, j) => j !== i) });
  };

  return { texts, setQuestion, setListText, addQuestion, removeQuestion };
}
