import { DateField } from '../../core/frame/DateFields';
import { FormDialog } from '../shared/DocumentsParts';
import { TREATMENTS, type LetterForm } from './rules';

export interface LetterDialogProps {
  editing: boolean;
  form: LetterForm;
  busy: boolean;
  error: string;
  onChange: (form: LetterForm) => void;
  onSubmit: () => void;
  onClose: () => void;
}

export function LetterDialog({ editing, form, busy, error, onChange, onSubmit, onClose }: LetterDialogProps) {
  const set = (field: keyof LetterForm) => (e: { target: { value: string } }) => onChange({ ...form, [field]: e.target.value });
  const text = (label: string, field: keyof LetterForm, options: { required?: boolean; wide?: boolean; placeholder?: string } = {}) => (
    <label className={`field${options.wide ? ' wide' : ''}`}>
      <span>{label}</span>
      <input value={form[field]} onChange={set(field)} required={options.required} placeholder={options.placeholder} />
    </label>
  );
  const divider = (title: string) => <div className="letters-divider wide">{title}</div>;
  return (
    <FormDialog
      eyebrow={editing ? 'EDITAR DOCUMENTO' : 'NOVO DOCUMENTO'}
      title={editing ? 'Atualizar ofício' : 'Redigir ofício'}
      error={error}
      sending={busy}
      submit={editing ? 'Salvar alterações' : 'Criar ofício'}
      submitting="Salvando…"
      onSubmit={onSubmit}
      onClose={onClose}
      lead={<p className="letters-lead">Preencha os dados como eles deverão aparecer no documento.</p>}
    >
      {text('Título interno *', 'titulo', { required: true })}
      <label className="field">
        <span>Número automático</span>
        <input type="number" min={1} value={form.numero} onChange={set('numero')} placeholder="Deixe vazio para gerar" />
      </label>
      {text('Cidade', 'cidade')}
      <label className="field">
        <span>Data *</span>
        <DateField value={form.data} onChange={(iso) => onChange({ ...form, data: iso })} required />
      </label>
      {divider('DESTINATÁRIO')}
      <label className="field">
        <span>Tratamento</span>
        <select value={form.destinatario_tratamento} onChange={set('destinatario_tratamento')}>
          {TREATMENTS.map((t) => (
            <option key={t} value={t}>
              {t}
            </option>
          ))}
        </select>
      </label>
      {text('Nome *', 'destinatario_nome', { required: true })}
      {text('Cargo', 'destinatario_cargo')}
      {text('Instituição', 'destinatario_instituicao')}
      {divider('CONTEÚDO')}
      {text('Assunto *', 'assunto', { required: true, wide: true })}
      {text('Saudação', 'saudacao', { wide: true, placeholder: 'Ex.: Senhor Prefeito,' })}
      <label className="field wide">
        <span>Corpo do ofício *</span>
        <textarea
          className="letters-body-input"
          value={form.corpo}
          onChange={set('corpo')}
          required
          placeholder="Separe os parágrafos com uma linha em branco."
        />
      </label>
      {divider('ASSINATURA E CLUBE')}
      {text('Nome do diretor', 'diretor_nome')}
      {text('Cargo do diretor', 'diretor_cargo')}
      {text('Nome do clube', 'nome_clube')}
      {text('Telefone', 'telefone_contato')}
      {text('Endereço da igreja', 'endereco_igreja', { wide: true })}
    </FormDialog>
  );
}
